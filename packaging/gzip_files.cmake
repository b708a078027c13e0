# tarn_gzip_files(target folder files...): each file compressed as folder/<name>.gz by a target of
# the default build, for the manual pages and the changelog that Debian's policy wants compressed.
# gzip -9n keeps neither the file's name nor its time, so that the package builds the same each time.
include_guard(GLOBAL)
find_program(TARNWICK_GZIP gzip REQUIRED)
function(tarn_gzip_files target folder)
  set(outputs "")
  foreach(file ${ARGN})
    get_filename_component(source ${file} ABSOLUTE)
    get_filename_component(name ${file} NAME)
    add_custom_command(OUTPUT ${folder}/${name}.gz
      COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
      COMMAND ${CMAKE_COMMAND} -E copy ${source} ${folder}/${name}
      COMMAND ${TARNWICK_GZIP} -9nf ${folder}/${name}
      DEPENDS ${source}
      COMMENT "Compressing ${name}"
      VERBATIM)
    list(APPEND outputs ${folder}/${name}.gz)
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${outputs})
endfunction()
