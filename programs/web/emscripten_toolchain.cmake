# The web preset's toolchain: the emscripten whose emcc is on PATH (Debian's, or one that an
# emsdk's environment put there), through the toolchain file that comes with it. EMSCRIPTEN names
# another emscripten's folder.
if(DEFINED ENV{EMSCRIPTEN} AND EXISTS "$ENV{EMSCRIPTEN}/cmake/Modules/Platform/Emscripten.cmake")
  set(tarnwick_emscripten "$ENV{EMSCRIPTEN}")
else()
  find_program(TARNWICK_EMCC emcc)
  if(NOT TARNWICK_EMCC)
    message(FATAL_ERROR "emscripten's emcc is not on PATH: apt-get install emscripten "
      "(./web does), or set EMSCRIPTEN to its folder")
  endif()
  # emcc is often a link (Debian's /usr/bin/emcc); the toolchain file lies beside its target.
  file(REAL_PATH "${TARNWICK_EMCC}" tarnwick_emcc_file)
  get_filename_component(tarnwick_emscripten "${tarnwick_emcc_file}" DIRECTORY)
endif()
set(tarnwick_toolchain "${tarnwick_emscripten}/cmake/Modules/Platform/Emscripten.cmake")
if(NOT EXISTS "${tarnwick_toolchain}")
  message(FATAL_ERROR "No ${tarnwick_toolchain}: is ${tarnwick_emscripten} emscripten's folder?")
endif()
include("${tarnwick_toolchain}")
