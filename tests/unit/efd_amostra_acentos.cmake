# efd-amostra run as a user would, with an accented folder and file name on its command
# line: the file appears under that very name and the program prints its path as
# written. On Windows this checks the command line and the console output in UTF-8.
#
#   cmake -DPROGRAMA=efd-amostra [-DEMULADOR=wine64] -DPASTA=folder -P efd_amostra_acentos.cmake
set(destino "${PASTA}/Exportação")
file(REMOVE_RECURSE "${PASTA}")
file(MAKE_DIRECTORY "${destino}")
execute_process(
  COMMAND ${EMULADOR} "${PROGRAMA}" --saida "${destino}/Contribuições.txt" --inicio 01/01/2019 --fim 31/01/2019
  RESULT_VARIABLE codigo OUTPUT_VARIABLE saida ERROR_VARIABLE erros)
if(NOT codigo EQUAL 0)
  message(FATAL_ERROR "efd-amostra terminou com ${codigo}:\n${erros}")
endif()
file(GLOB nomes RELATIVE "${destino}" "${destino}/*")
if(NOT nomes STREQUAL "Contribuições.txt")
  message(FATAL_ERROR "esperado só \"Contribuições.txt\" em ${destino}, achados: ${nomes}")
endif()
file(READ "${destino}/Contribuições.txt" inicio LIMIT 64)
string(SUBSTRING "${inicio}" 0 6 inicio)
if(NOT inicio STREQUAL "|0000|")
  message(FATAL_ERROR "o arquivo não começa com |0000|: \"${inicio}\"")
endif()
string(FIND "${saida}" "Exportação" a)
string(FIND "${saida}" "Contribuições.txt" b)
if(a EQUAL -1 OR b EQUAL -1)
  message(FATAL_ERROR "o caminho impresso não é o do arquivo: \"${saida}\"")
endif()
file(REMOVE_RECURSE "${PASTA}")
