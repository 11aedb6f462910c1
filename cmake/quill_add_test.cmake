# quill_add_test(TARGET [PREFIXES prefix...] [TIMEOUT seconds] [WINDOW] [ARGS argument...])
#
# Runs the test program TARGET under CTest. On the Windows build it runs under Wine once in each
# prefix named, each a Wine prefix of the build tree's own that scripts/prepare-wine.sh makes:
# "default" (the usual one, through the cross-compiling emulator, named TARGET), "nocontrol"
# (without the script control) and "noengine" (without any script engine), named
# TARGET_<prefix>. The native build runs it once; with QUILL_VALGRIND under valgrind, where any
# leak or memory error fails it. WINDOW tests share the X display and so run one at a time.
option(QUILL_VALGRIND "Run the native tests under valgrind" OFF)
if(QUILL_VALGRIND)
  find_program(VALGRIND valgrind REQUIRED)
endif()

function(quill_add_test target)
  cmake_parse_arguments(PARSE_ARGV 1 test "WINDOW" "TIMEOUT" "PREFIXES;ARGS")
  if(NOT test_PREFIXES OR NOT WIN32)
    set(test_PREFIXES default)
  endif()
  if(NOT test_TIMEOUT)
    set(test_TIMEOUT 600)
  endif()
  foreach(prefix IN LISTS test_PREFIXES)
    if(prefix STREQUAL "default")
      set(name ${target})
      # Named by its target, the program runs through the emulator on the Windows build.
      set(command ${target})
      if(QUILL_VALGRIND)
        set(command ${VALGRIND} --error-exitcode=99 --leak-check=full
                    --errors-for-leak-kinds=definite,indirect,possible
                    --suppressions=${PROJECT_SOURCE_DIR}/tests/valgrind.supp $<TARGET_FILE:${target}>)
      endif()
    else()
      set(name ${target}_${prefix})
      set(command ${PROJECT_SOURCE_DIR}/scripts/wine-run.sh ${CMAKE_BINARY_DIR}/wineprefix-${prefix}
                  $<TARGET_FILE:${target}>)
    endif()
    add_test(NAME ${name} COMMAND ${command} ${test_ARGS})
    set_tests_properties(${name} PROPERTIES TIMEOUT ${test_TIMEOUT})
    if(test_WINDOW)
      set_tests_properties(${name} PROPERTIES RESOURCE_LOCK window_display)
    endif()
  endforeach()
endfunction()
