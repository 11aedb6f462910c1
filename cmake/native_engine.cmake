# The native script engine: MuJS from Debian's libmujs-dev. Text conversions use the C library's
# iconv, which needs no library of its own on glibc.
find_path(MUJS_INCLUDE_DIR mujs.h REQUIRED)
find_library(MUJS_LIBRARY mujs REQUIRED)

function(quill_link_native_engine target)
  target_include_directories(${target} SYSTEM PRIVATE ${MUJS_INCLUDE_DIR})
  target_link_libraries(${target} PRIVATE ${MUJS_LIBRARY} m)
endfunction()
