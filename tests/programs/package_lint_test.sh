#!/usr/bin/env bash
# The Debian package as a distribution takes it: Debian's checker (lintian) finds no error and no
# warning in it; its copyright file is machine-readable, with every licence it names written out;
# its changelog is the package's version; its licence is the source tree's. Skipped (77) where
# lintian or python3-debian is not installed (./test installs both).
#   package_lint_test.sh <build folder>/tarnwick <package folder> <source tree>
set -uo pipefail
source "$(dirname "$0")/checks.sh"
source "$(dirname "$0")/package_file.sh"
source_tree=$3
command -v lintian >/dev/null || { echo "lintian is not installed: skipped"; exit 77; }
# Debian's own python, which python3-debian is for (another python3 may come first on PATH).
debian_python=/usr/bin/python3
"$debian_python" -c 'import debian.copyright' 2>/dev/null ||
  { echo "python3-debian is not installed: skipped"; exit 77; }
deb=$(package_file "$1" "$2") || { checks_fail "$deb"; checks_finish; }

# Every tag, the informational ones included, goes to the log; an error or a warning fails.
status=0
lintian --fail-on error,warning --display-info "$deb" >"$work/lintian.txt" 2>&1 || status=$?
cat "$work/lintian.txt"
checks_expect_equal "lintian's status" 0 "$status"
check "lintian finds no error or warning" \
  test -z "$(grep -E '^[EW]: ' "$work/lintian.txt" || true)"

root=$work/unpacked
dpkg-deb -x "$deb" "$root"
doc=$root/usr/share/doc/tarnwick

# DEP-5 as python3-debian reads it, strictly; and each licence of a Files paragraph has its own
# License paragraph with its text (the "with ... exception" part included).
copyright_is_complete() {
  "$debian_python" - "$doc/copyright" <<'PYTHON'
import re, sys
from debian.copyright import Copyright, LicenseParagraph
with open(sys.argv[1], encoding="utf-8") as f:
    copyright = Copyright(f, strict=True)
written = {p.license.synopsis for p in copyright.all_paragraphs()
           if isinstance(p, LicenseParagraph) and p.license.text.strip()}
missing = set()
for files in copyright.all_files_paragraphs():
    for name in re.split(r"\s+(?:and|or)\s+", files.license.synopsis.replace("(", "").replace(")", "")):
        if name not in written:
            missing.add(name)
if missing:
    sys.exit("licences named without their text: " + ", ".join(sorted(missing)))
PYTHON
}
check "the copyright file is DEP-5, every licence written out" copyright_is_complete
check "it names the MIT licence of Tarnwick's own files" \
  grep -q "SPDX-License-Identifier: MIT" "$doc/copyright"
check "the licence is installed with the documentation" cmp -s "$source_tree/LICENSE" "$doc/LICENSE"

version=$(dpkg-deb -f "$deb" Version)
newest=$(zcat "$doc/changelog.gz" | sed -n '1s/^tarnwick (\([^)]*\)).*/\1/p')
checks_expect_equal "the changelog's newest entry" "$version" "$newest"
for page in tarnwick tarn_ed tarnwick-play; do
  check "man6/$page.6.gz is compressed" gzip -t "$root/usr/share/man/man6/$page.6.gz"
done

checks_finish
