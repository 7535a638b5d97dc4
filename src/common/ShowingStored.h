#pragma once

#include <QPointer>
#include <QWidget>

// While one stands, the form is showing figures as they are stored (a document loaded, a line of
// the grid shown in the boxes, boxes emptied for a new line): the amounts stored stand, none is
// worked out again from the factors put beside it. The form holds the count: while one window is
// filled from the store, the amounts of every other window go on following their factors.
class ShowingStored {
public:
    explicit ShowingStored(QWidget* form);
    ~ShowingStored();
    ShowingStored(const ShowingStored&) = delete;
    ShowingStored& operator=(const ShowingStored&) = delete;
    // Whether the form holding `control` (the control itself, or a form it stands in) is showing
    // its stored figures now.
    static bool Now(const QWidget* control);

private:
    QPointer<QWidget> form_;
};

// Tells when the last guard standing over a form ends: the form shows its stored figures whole.
class ShowingStoredEnds : public QObject {
    Q_OBJECT
public:
    static ShowingStoredEnds& Instance();

Q_SIGNALS:
    void Ended(QWidget* form);
};
