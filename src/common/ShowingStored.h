#pragma once

// While one stands, the program is showing figures as they are stored (a document loaded, a line
// of the grid shown in the boxes, boxes emptied for a new line): the amounts stored stand, none is
// worked out again from the factors put beside it.
class ShowingStored {
public:
    ShowingStored();
    ~ShowingStored();
    ShowingStored(const ShowingStored&) = delete;
    ShowingStored& operator=(const ShowingStored&) = delete;
    static bool Now();
};
