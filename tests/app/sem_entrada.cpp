// A shared library that loads but has no application entry point.
extern "C" __attribute__((visibility("default"))) int lumora_versao_da_biblioteca() {
  return 1;
}
