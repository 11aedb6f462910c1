# RapidJSON is header-only: one interface target for everyone who reads JSON with it. Its headers
# come through a folder that holds nothing else, so that the cross build sees none of the host's
# other headers.
find_path(rapidjson_headers rapidjson/reader.h PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(rapidjson_include ${CMAKE_BINARY_DIR}/rapidjson-include)
file(MAKE_DIRECTORY ${rapidjson_include})
file(CREATE_LINK ${rapidjson_headers}/rapidjson ${rapidjson_include}/rapidjson SYMBOLIC)
add_library(quill_rapidjson INTERFACE)
target_include_directories(quill_rapidjson SYSTEM INTERFACE ${rapidjson_include})
