# astrevia_test(NAME SOURCES files... LIBS libraries...): one QtTest executable run headless by
# CTest. A listed source that is missing (a renamed or deleted test) stops the configuration: a
# test must never drop out of the suite unseen.
function(astrevia_test name)
    cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
    foreach(src ${T_SOURCES})
        if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${src})
            message(FATAL_ERROR "Test ${name}: ${CMAKE_CURRENT_SOURCE_DIR}/${src} does not exist")
        endif()
    endforeach()
    add_executable(${name} ${T_SOURCES})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    target_link_libraries(${name} PRIVATE test_support ${T_LIBS})
    add_dependencies(${name} program_folder)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8"
        TIMEOUT 300)
endfunction()
