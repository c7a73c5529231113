#pragma once
// The source of screen/letter_fold_table.h: every letter of the Latin,
// Greek and Cyrillic blocks a keyboard may type, with its plain ASCII
// spelling as ICU's transliterators give it. The program folds typed
// letters through this table; it is made here, where ICU is at hand, and
// a test checks that the committed table is still what ICU gives.

#include <string>

std::string LetterFoldTableSource();
