// The product block of the return and the histories: "名称：", "型号：", "规格：", "描述："
// beside one label that holds the four on four lines.
#pragma once

class QHBoxLayout;
class QLabel;

namespace basedata::ui {

// Sets the block label up (object name "block") and lays it out beside its captions.
QHBoxLayout* ProductBlockRow(QLabel* block);

}  // namespace basedata::ui
