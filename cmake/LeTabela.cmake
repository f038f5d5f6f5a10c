# The lines of a table file as a CMake list, for the generators that read the tables.
# The tables hold no ';', '[' or ']': a ';' would split a line, a bracket would join several.
function(le_linhas_da_tabela gerador arquivo saida)
  if(NOT EXISTS "${arquivo}")
    message(FATAL_ERROR "${gerador}: ${arquivo} is missing")
  endif()
  file(READ "${arquivo}" bruto)
  if(bruto MATCHES "[][;]")
    message(FATAL_ERROR "${gerador}: ${arquivo} has a ';', '[' or ']' (the reader cannot keep them)")
  endif()
  string(REGEX REPLACE "\r?\n" ";" linhas "${bruto}")
  set(${saida} "${linhas}" PARENT_SCOPE)
endfunction()
