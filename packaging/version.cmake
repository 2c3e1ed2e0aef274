# Writes the header with the game's version and, in a git checkout, the commit it was built
# from. Run at every build; the header is rewritten only when its text changes, so a build
# with nothing new recompiles nothing.
execute_process(COMMAND git -C "${SOURCE_DIR}" describe --always --dirty --abbrev=12
  OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
if(failed)
  set(commit "")
endif()
set(text "// Made by packaging/version.cmake at build time.\n#pragma once\n#define KITCHEN_VERSION \"${VERSION}\"\n#define KITCHEN_COMMIT \"${commit}\"\n")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUTPUT}" "${text}")
endif()
