#pragma once

#include <QMainWindow>

class QLabel;
class QMdiArea;

// The main window: child windows live in its white client area; the status bar has five
// panels (empty, date, time, company name, financial year).
class mdimain : public QMainWindow {
    Q_OBJECT
public:
    mdimain();

    QMdiArea* Area() const { return area_; }
    // Panels 1 to 5 of the status bar.
    QLabel* Panel(int number) const;
    void SetPanelText(int number, const QString& text);

private:
    void Tick();
    QMdiArea* area_;
    QLabel* panels_[5];
};
