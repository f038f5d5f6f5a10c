# EFD_SANITIZADORES=ON: the sanitizer build of scripts/test.sh (with
# CMAKE_BUILD_TYPE=Debug): AddressSanitizer and UndefinedBehaviorSanitizer, any
# finding ends the program; the standard library's assertions; warnings are errors.
# EFD_PROPRIEDADES_TESTE: what every test gets from the build (the leak report
# leaves out the libraries of others, lsan.supp).
option(EFD_SANITIZADORES "AddressSanitizer, UBSan, library assertions and -Werror" OFF)
set(EFD_PROPRIEDADES_TESTE)
if(EFD_SANITIZADORES)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -Werror)
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
  add_link_options(-fsanitize=address,undefined)
  set(EFD_PROPRIEDADES_TESTE ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_LIST_DIR}/lsan.supp")
endif()
