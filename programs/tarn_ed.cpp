// The board editor.
#include "screen/front_end.h"

int main() {
  auto screen = tarn::openFrontEnd();
  return screen ? 0 : 1;
}
