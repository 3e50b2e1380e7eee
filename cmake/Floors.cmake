# The floors of the source tree. A floor is a folder whose libraries see the headers of the
# floors below it and of no other. Each floor has an include root of its own in the build tree, a
# folder that holds only a link to the floor's folder (include-roots/figure/figure -> figure/),
# and that root is the PUBLIC include folder of the floor's libraries: a library sees a floor's
# headers only when it links a library of that floor, so an include of any other floor fails to
# compile. A path that climbs out of a folder ("../viewer/View.h") reaches any file whatever the
# include folders, and a library's header in /usr/include is seen by every target; layercheck
# reads every include of every floor, in every form, against the floors and the libraries'
# headers declared here (written to floors.txt), before any floor's library is compiled.

set(TRIMENSA_INCLUDE_ROOTS ${CMAKE_BINARY_DIR}/include-roots)
set(TRIMENSA_FLOORS_FILE ${CMAKE_BINARY_DIR}/floors.txt)
file(WRITE ${TRIMENSA_FLOORS_FILE}
    "# The floors as CMakeLists.txt declares them, each with every floor it may include.\n")

# A cross build (the page) runs a layercheck built for this machine.
set(TRIMENSA_LAYERCHECK layercheck CACHE STRING "The layercheck program that checks the floors")
add_custom_target(trimensa_floors_check
    COMMAND ${TRIMENSA_LAYERCHECK} ${PROJECT_SOURCE_DIR} ${TRIMENSA_FLOORS_FILE}
    COMMENT "Checking the includes of the floors"
    VERBATIM)

# trimensa_floor(FOLDER [ON FLOOR...] [LIBRARIES LIBRARY...])
# Declares FOLDER a floor on the floors ON (declared before it): it may include them and all
# they may include. Its LIBRARIES that this build makes get its include root and wait for the
# check.
function(trimensa_floor folder)
    cmake_parse_arguments(PARSE_ARGV 1 floor "" "" "ON;LIBRARIES")
    set(below "")
    foreach(lower IN LISTS floor_ON)
        get_property(known GLOBAL PROPERTY trimensa_floor_${lower} SET)
        if(NOT known)
            message(FATAL_ERROR "The floor ${folder} stands on ${lower}, not a floor declared before it")
        endif()
        get_property(lowerBelow GLOBAL PROPERTY trimensa_floor_${lower})
        list(APPEND below ${lower} ${lowerBelow})
    endforeach()
    list(REMOVE_DUPLICATES below)
    list(SORT below)
    set_property(GLOBAL PROPERTY trimensa_floor_${folder} "${below}")

    string(REPLACE / - name ${folder})
    set(root ${TRIMENSA_INCLUDE_ROOTS}/${name})
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(REMOVE ${root}/${folder})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
    foreach(library IN LISTS floor_LIBRARIES)
        if(TARGET ${library})
            target_include_directories(${library} PUBLIC ${root})
            add_dependencies(${library} trimensa_floors_check)
        endif()
    endforeach()

    string(JOIN " " line floor ${folder} ${below})
    file(APPEND ${TRIMENSA_FLOORS_FILE} "${line}\n")
endfunction()

# trimensa_headers(LIBRARY HEADERS PATTERN... IN FOLDER...)
# Lets the FOLDERs (floors, or folders inside a floor, declared before) include the headers of
# LIBRARY: the names of the PATTERNs, in which * stands for any characters (SDL_*.h, assimp/*).
# No other folder may, nor a floor that stands inside one of the FOLDERs. A header that is
# neither the C or C++ standard library's nor declared here is refused everywhere.
function(trimensa_headers library)
    cmake_parse_arguments(PARSE_ARGV 1 headers "" "" "HEADERS;IN")
    if(NOT headers_HEADERS OR NOT headers_IN)
        message(FATAL_ERROR "The headers of ${library} need HEADERS and IN")
    endif()
    foreach(folder IN LISTS headers_IN)
        set(up ${folder})
        while(up)
            get_property(known GLOBAL PROPERTY trimensa_floor_${up} SET)
            if(known)
                break()
            endif()
            get_filename_component(up ${up} DIRECTORY)
        endwhile()
        if(NOT up)
            message(FATAL_ERROR "The headers of ${library} are let into ${folder}, on no floor")
        endif()
    endforeach()
    string(JOIN " " line headers ${library} ${headers_IN} : ${headers_HEADERS})
    file(APPEND ${TRIMENSA_FLOORS_FILE} "${line}\n")
endfunction()

# trimensa_beside_top(FOLDER...): folders that stand beside the top (tests, benchmarks, fuzzers,
# tools). Their targets see the whole tree (PROJECT_SOURCE_DIR); no floor may include them.
function(trimensa_beside_top)
    foreach(folder IN LISTS ARGN)
        file(APPEND ${TRIMENSA_FLOORS_FILE} "beside ${folder}\n")
    endforeach()
endfunction()
