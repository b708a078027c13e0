# package_file <build folder>/tarnwick <package folder>: prints the .deb that ./test made from this
# build, or why there is none to test: no package, or one older than the programs it should hold.
# shellcheck shell=bash
package_file() {
  local build deb program
  build=$(dirname "$1")
  deb=$(ls "$2"/tarnwick_*.deb 2>/dev/null)
  if [ ! -f "$deb" ]; then
    echo "no tarnwick_*.deb in $2: ./test makes it (cpack -G DEB -B $2)"
    return 1
  fi
  for program in tarnwick tarn_ed tarnwick-play; do
    if [ "$build/$program" -nt "$deb" ]; then
      echo "$deb is older than $build/$program: ./test makes it again"
      return 1
    fi
  done
  echo "$deb"
}
