# hypos_subsystem(name RULES lib... FORMS lib...)
#
# A subsystem folder holds its rules at the top (and in rules/) and its
# widgets in forms/. The rules go into hypos_<name>, which links no Qt
# Widgets; the forms into hypos_<name>_forms, which links the rules. The
# check "rules_without_widgets" reads the rules targets named here.
function(hypos_subsystem name)
    cmake_parse_arguments(ARG "" "" "RULES;FORMS" ${ARGN})
    file(GLOB_RECURSE all CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp
         ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    set(rules "")
    set(forms "")
    foreach(file ${all})
        if(file MATCHES "/forms/")
            list(APPEND forms ${file})
        else()
            list(APPEND rules ${file})
        endif()
    endforeach()

    # A subsystem whose rules are still to come links its dependencies through.
    if(NOT rules MATCHES "\\.cpp")
        add_library(hypos_${name} INTERFACE)
        target_include_directories(hypos_${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
        target_link_libraries(hypos_${name} INTERFACE ${ARG_RULES})
    else()
        add_library(hypos_${name} STATIC ${rules})
        target_include_directories(hypos_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
        target_link_libraries(hypos_${name} PUBLIC ${ARG_RULES})
    endif()
    set_property(GLOBAL APPEND PROPERTY HYPOS_RULES_TARGETS hypos_${name})
    set_property(GLOBAL APPEND PROPERTY HYPOS_RULES_DIRS ${CMAKE_CURRENT_SOURCE_DIR})

    if(forms)
        add_library(hypos_${name}_forms STATIC ${forms})
        target_include_directories(hypos_${name}_forms PUBLIC ${CMAKE_SOURCE_DIR}/src)
        target_link_libraries(hypos_${name}_forms PUBLIC hypos_${name} ${ARG_FORMS} Qt6::Widgets)
    endif()
endfunction()
