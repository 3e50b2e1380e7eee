# Writes OUTPUT, the C++ source of trimensa_build_id: a hash of the files INPUTS (the archives
# of the Console's code that the program and the front ends' modules each link a copy of) and of
# STAMP (the version, the compiler and its flags). The file is rewritten only when the id changes.
# Usage: cmake -DOUTPUT=FILE -DINPUTS=FILE;... -DSTAMP=TEXT -P BuildId.cmake
set(hashes "${STAMP}")
foreach(input IN LISTS INPUTS)
    file(SHA256 ${input} hash)
    string(APPEND hashes " ${hash}")
endforeach()
string(SHA256 id "${hashes}")
string(SUBSTRING ${id} 0 32 id)
set(text "// Made by cmake/BuildId.cmake: the id of this build.\n")
string(APPEND text "extern \"C\" const char trimensa_build_id[] = \"${id}\";\n")
set(old "")
if(EXISTS ${OUTPUT})
    file(READ ${OUTPUT} old)
endif()
if(NOT old STREQUAL text)
    file(WRITE ${OUTPUT} "${text}")
endif()
