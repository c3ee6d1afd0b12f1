#include "engine/runtime/log.h"

int main() {
  engine::Debug::Log("timestables");
  return 0;
}
