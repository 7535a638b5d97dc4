#pragma once

#include <QWidget>
#include <functional>

class QTimer;
class ucProgressBar;

// The splash: only the progress bar shows (the window's cyan is transparent); every 85 ms the
// bar grows by 5, the caption changes at 25, 65 and 90, and at 90 the company list opens and
// the splash closes.
class frmWelcome : public QWidget {
    Q_OBJECT
public:
    explicit frmWelcome(std::function<bool()> openCompanyList);

    ucProgressBar* ProgressBar1;
    QTimer* Timer2;
    // One tick of the timer (tests call it directly).
    void Tick();
    // False when the company list could not be opened (the program then ends).
    bool Succeeded() const { return ok_; }

private:
    std::function<bool()> open_;
    bool ok_ = true;
};
