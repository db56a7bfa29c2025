# One set of warnings for every target of ours; errors when QUIVERLINE_WERROR is on (CI).
function(quiverline_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
    -Wold-style-cast -Woverloaded-virtual -Wno-unused-parameter)
  if(QUIVERLINE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
