# cmake -DBUILD=DIR -DSCRIPTS=DIR -P InstalledProgram.cmake
# Installs the build into a fresh prefix and plays a level script with the installed program from
# another working directory, as a user who installed the game would; then checks that a copy of the
# program without its assets stops with one line saying where it looked.
execute_process(COMMAND mktemp -d OUTPUT_VARIABLE tmp OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(prefix "${tmp}/prefix")

function(fail why)
  file(REMOVE_RECURSE "${tmp}")
  message(FATAL_ERROR "${why}")
endfunction()

execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${prefix}"
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  fail("cmake --install failed (${rc}): ${err}")
endif()
foreach(file bin/wordwheel share/wordwheel/Resources/gamedataenglish.json
             "share/wordwheel/StreamingAssets/User Policy.html" share/wordwheel-decoded/bgimages/half/egypt_01.argb
             share/applications/wordwheel.desktop share/icons/hicolor/scalable/apps/wordwheel.svg)
  if(NOT EXISTS "${prefix}/${file}")
    fail("not installed: ${file}")
  endif()
endforeach()
file(READ "${prefix}/share/applications/wordwheel.desktop" entry)
if(NOT entry MATCHES "\nExec=\"${prefix}/bin/wordwheel\"\n" OR NOT entry MATCHES "\nIcon=wordwheel\n")
  fail("the desktop entry does not start the installed program with its icon:\n${entry}")
endif()

# Played from elsewhere: the working directory holds nothing of the game's.
file(MAKE_DIRECTORY "${tmp}/elsewhere" "${tmp}/data")
file(WRITE "${tmp}/data/mediation.json" "{\"fillByFormat\": {\"appOpen\": 0}}")
execute_process(COMMAND "${prefix}/bin/wordwheel" --headless --data-dir "${tmp}/data" --seed 7
                        --script "${SCRIPTS}/levels1_to_3.script"
                WORKING_DIRECTORY "${tmp}/elsewhere" RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  fail("the installed program did not play levels1_to_3.script (exit ${rc}):\n${err}")
endif()
file(STRINGS "${tmp}/data/analytics.jsonl" completed REGEX "\"status\":\"Complete\"")
list(LENGTH completed levels)
if(NOT levels EQUAL 3)
  fail("the installed program completed ${levels} levels, not 3")
endif()

# A copy of the program with nothing beside it.
file(MAKE_DIRECTORY "${tmp}/lonely/bin")
file(COPY "${prefix}/bin/wordwheel" DESTINATION "${tmp}/lonely/bin")
execute_process(COMMAND "${tmp}/lonely/bin/wordwheel" --headless --frames 1 --data-dir "${tmp}/lonely-data"
                WORKING_DIRECTORY "${tmp}/elsewhere" RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
string(STRIP "${err}" err)
if(NOT rc EQUAL 1 OR NOT err MATCHES "^Error: wordwheel cannot start: its assets are not in ${tmp}/lonely/share/wordwheel "
   OR err MATCHES "\n")
  fail("a program without its assets: exit ${rc}, expected 1 and one line naming where it looked:\n${err}")
endif()
if(EXISTS "${tmp}/lonely-data")
  fail("a program without its assets made its data directory")
endif()
file(REMOVE_RECURSE "${tmp}")
