# cmake -DPROGRAM=file [-DRUNNER=doskit-run|-e|dosbox] -DARGS=a|b|c
#       -DEXPECT=file [-DEXPECT_VARIANT=file|file] [-DERRORS=text] -DCODE=n
#       [-DMASK=regex] [-DDATES_WITH_SLASH=ON] -DACTUAL=file -P RunUtility.cmake
# Runs a utility (under DOS when RUNNER is given) with the drives in
# DOSKIT_DRIVES and checks what it wrote to standard output against EXPECT
# (instead the first of the EXPECT_VARIANT files that exists), what it wrote to
# standard error against ERRORS, and its exit code against CODE. Line ends
# are compared as LF. Text that MASK matches is replaced by '#' on both
# sides. The alias a DOS gives a long host name differs from one DOS to
# another, so "ZZA6E4~1" and "ZZLONG~1" both read "ZZ????~1". What it
# printed is kept in ACTUAL, to look at or to take as a new expectation.
# DATES_WITH_SLASH: the DOS writes dates as 03/15/2024, read as 03-15-2024.
string(REPLACE "|" ";" arguments "${ARGS}")
string(REPLACE "|" ";" runner "${RUNNER}")
execute_process(COMMAND ${runner} ${PROGRAM} ${arguments}
                OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE code)

function(normalise text out)
    string(REPLACE "\r\n" "\n" text "${text}")
    string(REGEX REPLACE "([A-Z0-9_]+)[A-Z0-9_][A-Z0-9_][A-Z0-9_][A-Z0-9_]~([0-9])" "\\1????~\\2" text "${text}")
    if(MASK)
        string(REGEX REPLACE "${MASK}" "#" text "${text}")
    endif()
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

file(WRITE "${ACTUAL}" "${output}")
if(DATES_WITH_SLASH)
    string(REGEX REPLACE "([0-9][0-9])/([0-9][0-9])/([0-9][0-9][0-9][0-9])" "\\1-\\2-\\3" output "${output}")
endif()
set(expectation "${EXPECT}")
string(REPLACE "|" ";" variants "${EXPECT_VARIANT}")
foreach(variant IN LISTS variants)
    if(EXISTS "${variant}")
        set(expectation "${variant}")
        break()
    endif()
endforeach()
file(READ "${expectation}" expected)
normalise("${output}" output)
normalise("${expected}" expected)
normalise("${errors}" errors)
string(STRIP "${errors}" errors)

set(failed FALSE)
if(NOT output STREQUAL expected)
    message("standard output differs from ${expectation}:\n--- expected\n${expected}--- actual (in ${ACTUAL})\n${output}---")
    set(failed TRUE)
endif()
if(NOT errors STREQUAL "${ERRORS}")
    message("standard error:\n  expected: '${ERRORS}'\n  actual:   '${errors}'")
    set(failed TRUE)
endif()
if(NOT code STREQUAL "${CODE}")
    message("exit code: expected ${CODE}, actual ${code}")
    set(failed TRUE)
endif()
if(failed)
    message(FATAL_ERROR "${PROGRAM} ${arguments}")
endif()
