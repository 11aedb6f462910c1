#pragma once

#include "platform/text.h"

// What the extraction command sees of the window: the two boxes it reads and the one it sets.
class ExtractionView {
 public:
  virtual ~ExtractionView() = default;
  virtual Text JsonText() = 0;                    // 编辑框1
  virtual Text FileName() = 0;                    // 编辑框2
  virtual void ShowResult(const Text& text) = 0;  // 编辑框3
};
