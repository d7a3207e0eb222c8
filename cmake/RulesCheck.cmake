# After every subsystem is declared: writes, for each rules target, every
# library it links directly or through other targets, and registers the test
# "rules_without_widgets" that fails when a rules target reaches Qt Widgets
# (or a widget library of ours), or a rules file includes a widget header.

function(hypos_link_closure target out)
    set(seen "")
    set(todo ${target})
    while(todo)
        list(POP_FRONT todo current)
        if(current IN_LIST seen)
            continue()
        endif()
        list(APPEND seen ${current})
        if(NOT TARGET ${current})
            continue()
        endif()
        get_target_property(type ${current} TYPE)
        set(next "")
        if(NOT type STREQUAL "INTERFACE_LIBRARY")
            get_target_property(direct ${current} LINK_LIBRARIES)
            if(direct)
                list(APPEND next ${direct})
            endif()
        endif()
        get_target_property(iface ${current} INTERFACE_LINK_LIBRARIES)
        if(iface)
            list(APPEND next ${iface})
        endif()
        foreach(item ${next})
            # Generator expressions such as $<LINK_ONLY:x> name a target too.
            string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
            if(NOT item MATCHES "^\\$<")
                list(APPEND todo ${item})
            endif()
        endforeach()
    endwhile()
    list(REMOVE_ITEM seen ${target})
    set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(hypos_rules_check)
    get_property(targets GLOBAL PROPERTY HYPOS_RULES_TARGETS)
    get_property(dirs GLOBAL PROPERTY HYPOS_RULES_DIRS)
    set(links "")
    foreach(target ${targets})
        hypos_link_closure(${target} closure)
        string(REPLACE ";" " " closure "${closure}")
        string(APPEND links "${target}: ${closure}\n")
    endforeach()
    file(WRITE ${CMAKE_BINARY_DIR}/rules-links.txt "${links}")

    get_target_property(widget_dirs Qt6::Widgets INTERFACE_INCLUDE_DIRECTORIES)
    get_target_property(print_dirs Qt6::PrintSupport INTERFACE_INCLUDE_DIRECTORIES)
    set(header_dirs "")
    foreach(dir ${widget_dirs} ${print_dirs})
        if(dir MATCHES "/Qt(Widgets|PrintSupport)$")
            list(APPEND header_dirs ${dir})
        endif()
    endforeach()

    string(REPLACE ";" " " header_dirs "${header_dirs}")
    add_test(NAME rules_without_widgets
             COMMAND ${CMAKE_SOURCE_DIR}/scripts/check-rules.sh
                     ${CMAKE_BINARY_DIR}/rules-links.txt "${header_dirs}" ${dirs})
    # The check must itself catch what it is for: a widget header planted in
    # a copy of a rules folder.
    add_test(NAME rules_check_catches_planted_include
             COMMAND ${CMAKE_SOURCE_DIR}/scripts/check-rules-planted.sh
                     ${CMAKE_SOURCE_DIR}/scripts/check-rules.sh "${header_dirs}"
                     ${CMAKE_SOURCE_DIR}/src/sales)
endfunction()
