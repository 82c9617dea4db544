#pragma once
// NinePad: moves a cursor over a pad of keys, wrapping at every edge, and turns the cursor's
// cell into a key number. The caller keeps the cursor as (row, column), row 0 at the top.
// With `has10Buttons` 1 there is one extra row below the `rows` rows that stands for a single
// wide tenth key: its cells all read 0 and the grid reads 1 to rows x columns. With 0 there is
// no extra row and the grid reads 0 to rows x columns - 1.
namespace tavlin {

class NinePad {
public:
    // Each move writes the moved coordinate back first, then returns the key number.
    static int GetLeftNumber(int& row, int& column, int has10Buttons, int rows, int columns);
    static int GetRightNumber(int& row, int& column, int has10Buttons, int rows, int columns);
    static int GetUpNumber(int& row, int& column, int has10Buttons, int rows, int columns);
    static int GetDownNumber(int& row, int& column, int has10Buttons, int rows, int columns);

    // The key number of a cell; any number past the last key reads 0.
    static int NumberOf(int row, int column, int has10Buttons, int rows, int columns);
};

}  // namespace tavlin
