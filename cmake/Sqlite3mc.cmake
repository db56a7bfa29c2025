# SQLite3 Multiple Ciphers: the amalgamation fetched by scripts/setup.sh into third_party/.
# The codec is built in; temporary files stay in memory because the codec does not encrypt them.
set(SQLITE3MC_DIR ${CMAKE_SOURCE_DIR}/third_party/sqlite3mc)
if(NOT EXISTS ${SQLITE3MC_DIR}/sqlite3.c)
  message(FATAL_ERROR "third_party/sqlite3mc/sqlite3.c is missing: run scripts/setup.sh first")
endif()
add_library(sqlite3mc STATIC ${SQLITE3MC_DIR}/sqlite3.c)
target_include_directories(sqlite3mc SYSTEM PUBLIC ${SQLITE3MC_DIR})
target_compile_definitions(sqlite3mc PRIVATE SQLITE_TEMP_STORE=2 SQLITE_THREADSAFE=1
  SQLITE_OMIT_LOAD_EXTENSION SQLITE_DQS=0)
target_compile_options(sqlite3mc PRIVATE -w)
target_link_libraries(sqlite3mc PUBLIC Threads::Threads ${CMAKE_DL_LIBS} m)
