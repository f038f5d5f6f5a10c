# Warning and source options by compiler, for every target of the build.
# The sources are UTF-8 with Portuguese literals: MSVC reads them as such only with /utf-8.
if(MSVC)
  add_compile_options(/W4 /utf-8 /permissive- /Zc:__cplusplus /EHsc)
else()
  add_compile_options(-Wall -Wextra)
endif()
if(WIN32)
  # windows.h without its min/max macros and the rarely used headers; the wide API.
  add_compile_definitions(NOMINMAX WIN32_LEAN_AND_MEAN UNICODE _UNICODE)
endif()
