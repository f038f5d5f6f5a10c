# Checks the includes of every source file under FONTES (the src folder) against the
# table below: a folder of src/ includes only the project folders its row names, and
# Qt headers only where its row says so. Prints each include that breaks the table
# and fails; a folder of src/ without a row fails too, so a new one gets its rule.
#
#   cmake -DFONTES=<src> -P ConfereDependencias.cmake
cmake_minimum_required(VERSION 3.22)

# folder        | project folders it may include                    | Qt
set(REGRAS
  "util         |                                                   | não"
  "leiaute      | util                                              | não"
  "efd          | util leiaute                                      | não"
  "conferencia  | util leiaute                                      | não"
  "erpdata      | util                                              | sim"
  "export       | util leiaute efd conferencia erpdata              | não"
  "app          | util leiaute efd conferencia erpdata export       | sim"
)

if(NOT FONTES OR NOT IS_DIRECTORY "${FONTES}")
  message(FATAL_ERROR "ConfereDependencias: FONTES deve ser a pasta src (recebido: \"${FONTES}\")")
endif()
get_filename_component(FONTES "${FONTES}" ABSOLUTE)

set(PASTAS)
foreach(regra IN LISTS REGRAS)
  string(REPLACE "|" ";" partes "${regra}")
  list(GET partes 0 pasta)
  list(GET partes 1 permitidas)
  list(GET partes 2 qt)
  string(STRIP "${pasta}" pasta)
  string(STRIP "${qt}" qt)
  string(STRIP "${permitidas}" permitidas)
  string(REGEX REPLACE " +" ";" permitidas "${permitidas}")
  list(APPEND PASTAS ${pasta})
  set(PERMITIDAS_${pasta} ${permitidas})
  set(QT_${pasta} ${qt})
endforeach()

set(violacoes 0)
file(GLOB_RECURSE arquivos RELATIVE "${FONTES}" "${FONTES}/*.h" "${FONTES}/*.hpp" "${FONTES}/*.cpp" "${FONTES}/*.cc")
list(SORT arquivos)
foreach(arquivo IN LISTS arquivos)
  string(REGEX MATCH "^[^/]+" pasta "${arquivo}")
  if(NOT pasta IN_LIST PASTAS)
    message("${arquivo}: a pasta src/${pasta} não tem regra em ConfereDependencias.cmake")
    math(EXPR violacoes "${violacoes} + 1")
    continue()
  endif()
  file(STRINGS "${FONTES}/${arquivo}" inclusoes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(linha IN LISTS inclusoes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*$" "\\1" nome "${linha}")
    # A relative path ("../efd/X.h") names the folder it lands in.
    if(nome MATCHES "^\\.")
      get_filename_component(diretorio "${FONTES}/${arquivo}" DIRECTORY)
      get_filename_component(absoluto "${diretorio}/${nome}" ABSOLUTE)
      file(RELATIVE_PATH nome "${FONTES}" "${absoluto}")
    endif()
    string(REGEX MATCH "^[^/]+" primeira "${nome}")
    if(nome MATCHES "^Q[A-Za-z]")
      if(NOT QT_${pasta} STREQUAL "sim")
        message("${arquivo}: inclui o cabeçalho Qt <${nome}>; src/${pasta} não usa Qt")
        math(EXPR violacoes "${violacoes} + 1")
      endif()
    elseif(nome MATCHES "/" AND primeira IN_LIST PASTAS AND NOT primeira STREQUAL pasta)
      if(NOT primeira IN_LIST PERMITIDAS_${pasta})
        message("${arquivo}: inclui \"${nome}\"; src/${pasta} não depende de src/${primeira}")
        math(EXPR violacoes "${violacoes} + 1")
      endif()
    endif()
  endforeach()
endforeach()

list(LENGTH arquivos total)
if(violacoes GREATER 0)
  message(FATAL_ERROR "${violacoes} inclusões fora das regras em ${total} arquivos")
endif()
message("dependências entre pastas conferidas: ${total} arquivos")
