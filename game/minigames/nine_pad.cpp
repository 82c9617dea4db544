/*
 * Keeps no state: each move wraps one coordinate, writes it back to the caller and lets NumberOf
 * turn the cell into a key.
 */
#include "game/minigames/nine_pad.h"

namespace tavlin {

namespace {

// The remainder whose sign follows the divisor: stepping back from 0 lands on the last index.
int NinePadWrap(int value, int count) {
    if (count <= 0) return 0;
    // The remainder takes the sign of the value: -1 with a count of 3 gives -1, and adding 3 gives
    // 2.
    int r = value % count;
    return r < 0 ? r + count : r;
}

}  // namespace

int NinePad::NumberOf(int row, int column, int has10Buttons, int rows, int columns) {
    // On a 3 by 3 pad with the tenth key, row 1, column 2 gives 6, while row 3, column 0 gives 10,
    // which is past 9 and reads 0.
    const int number = has10Buttons + row * columns + column;
    return number > has10Buttons + rows * columns - 1 ? 0 : number;
}

int NinePad::GetLeftNumber(int& row, int& column, int has10Buttons, int rows, int columns) {
    column = NinePadWrap(column - 1, columns);
    return NumberOf(row, column, has10Buttons, rows, columns);
}

int NinePad::GetRightNumber(int& row, int& column, int has10Buttons, int rows, int columns) {
    column = NinePadWrap(column + 1, columns);
    return NumberOf(row, column, has10Buttons, rows, columns);
}

int NinePad::GetUpNumber(int& row, int& column, int has10Buttons, int rows, int columns) {
    // The extra row takes part in the wrap, so going up from row 0 of 3 reaches row 3.
    row = NinePadWrap(row - 1, rows + has10Buttons);
    return NumberOf(row, column, has10Buttons, rows, columns);
}

int NinePad::GetDownNumber(int& row, int& column, int has10Buttons, int rows, int columns) {
    row = NinePadWrap(row + 1, rows + has10Buttons);
    return NumberOf(row, column, has10Buttons, rows, columns);
}

}  // namespace tavlin
