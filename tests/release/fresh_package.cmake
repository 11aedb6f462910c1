# Makes a fresh copy of the package in a folder of the build tree, for the tests that use it:
#   cmake -DBUILD=folder -DINTO=folder -DARCHIVE=file -DCPACK=cpack -P fresh_package.cmake
# Without ARCHIVE it installs the whole build into INTO; with it, it makes the archive with CPack
# and unpacks it into INTO.
file(REMOVE_RECURSE ${INTO})
if(NOT ARCHIVE)
  execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${INTO}
                  COMMAND_ERROR_IS_FATAL ANY)
  return()
endif()
file(REMOVE ${ARCHIVE})
execute_process(COMMAND ${CPACK} --config ${BUILD}/CPackConfig.cmake WORKING_DIRECTORY ${BUILD}
                COMMAND_ERROR_IS_FATAL ANY)
file(ARCHIVE_EXTRACT INPUT ${ARCHIVE} DESTINATION ${INTO})
