# SPDX-License-Identifier: BSL-1.0
# The compilation database clang-tidy reads: of a build's, each source once,
# and each configuration of the header once (the flags that choose its code by
# the macros they define: instruction set, -O0 or optimised, -ffast-math,
# -fno-math-errno, the language level; clang's -frounding-math and -ffp-*
# define none), in the first source built in it. A source that tests such a
# macro itself keeps one entry for each set of the flags its tests read (the
# instruction set for __AVX and __FMA__, the language level for __cplusplus,
# its -D definitions for STDLIB_TEST_, ...). clang-tidy checks a source once
# for each entry it has, and most programs are built at several levels.
#   cmake -DIN=<compile_commands.json> -DOUT=<compile_commands.json> -P TidyDatabase.cmake

cmake_minimum_required(VERSION 3.25)

file(READ "${IN}" database)
string(JSON count LENGTH "${database}")
math(EXPR last "${count} - 1")

# Each entry's configuration, and whether it is kept in the first pass: the
# first entry of each source, and of a source that tests the configuration's
# macros, the first entry of each set of the flags it reads.
set(covered)
foreach(i RANGE ${last})
    string(JSON entry GET "${database}" ${i})
    string(JSON file GET "${entry}" file)
    string(JSON command GET "${entry}" command)
    separate_arguments(arguments UNIX_COMMAND "${command}")
    file(READ "${file}" source)
    set(configuration)
    set(read)
    set(optimised -Oopt)
    foreach(argument IN LISTS arguments)
        if(argument STREQUAL "-O0")
            set(optimised -O0)
        elseif(argument MATCHES "^-O")
            set(optimised -Oopt)
        elseif(argument MATCHES "^(-m|-std=|-ffast-math$|-fno-math-errno$)")
            list(APPEND configuration ${argument})
        endif()
        if((argument MATCHES "^-m" AND source MATCHES "__AVX|__FMA__") OR
           (argument MATCHES "^-std=" AND source MATCHES "__cplusplus") OR
           (argument STREQUAL "-ffast-math" AND source MATCHES "__FAST_MATH__") OR
           (argument STREQUAL "-fno-math-errno" AND source MATCHES "__NO_MATH_ERRNO__") OR
           (argument MATCHES "^-D" AND source MATCHES "STDLIB_TEST_"))
            list(APPEND read ${argument})
        endif()
    endforeach()
    list(APPEND configuration ${optimised})
    list(REMOVE_DUPLICATES configuration)
    list(SORT configuration)
    string(REPLACE ";" " " configuration_${i} "${configuration}")
    if(source MATCHES "__OPTIMIZE__")
        list(APPEND read ${optimised})
    endif()
    list(REMOVE_DUPLICATES read)
    list(SORT read)
    string(REPLACE ";" " " read "[${read}]")
    string(MAKE_C_IDENTIFIER "${file}" key)

    set(kept_${i} OFF)
    if(NOT "${read}" IN_LIST read_${key})
        set(kept_${i} ON)
        list(APPEND read_${key} "${read}")
    endif()
    if(kept_${i})
        list(APPEND covered "${configuration_${i}}")
    endif()
endforeach()

# Then the first entry of each configuration not yet covered.
set(kept)
set(kept_count 0)
foreach(i RANGE ${last})
    if(NOT kept_${i} AND NOT configuration_${i} IN_LIST covered)
        set(kept_${i} ON)
        list(APPEND covered "${configuration_${i}}")
    endif()
    if(kept_${i})
        string(JSON entry GET "${database}" ${i})
        if(kept_count GREATER 0)
            string(APPEND kept ",\n")
        endif()
        string(APPEND kept "${entry}")
        math(EXPR kept_count "${kept_count} + 1")
    endif()
endforeach()
file(WRITE "${OUT}" "[\n${kept}\n]\n")
message(STATUS "clang-tidy: ${kept_count} of ${count} compile commands")
