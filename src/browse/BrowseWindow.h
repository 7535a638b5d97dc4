#pragma once

#include "browse/RawPrinter.h"

#include <QMainWindow>
#include <functional>
#include <vector>

class QLabel;
class QPlainTextEdit;

// The viewer of plain-text printouts: the text in a fixed-pitch font with its pages marked,
// scrolled with the keys and the mouse, and printed raw on a printer queue.
class BrowseWindow : public QMainWindow {
    Q_OBJECT
public:
    BrowseWindow(const QString& fileName, const QByteArray& bytes);

    // Chooses a queue among the names (the default first chosen); "" when cancelled.
    using QueueChooser = std::function<QString(const QStringList& names, const QString& defaultName)>;
    // Tests put their own runner of commands and chooser of queues.
    void SetPrinting(RawPrinter::CommandRunner runner, QueueChooser chooser);

    QPlainTextEdit* txtView;
    QLabel* lblPage;

    void Print();
    // The page (from 1) at the top of the view.
    int CurrentPage() const;
    int PageCount() const { return int(pageStarts_.size()); }
    // Scrolls so that the page (from 1) starts at the top.
    void GoToPage(int page);

private:
    void ShowPageNumber();

    QByteArray bytes_;
    std::vector<int> pageStarts_; // first block of each page
    RawPrinter::CommandRunner runner_;
    QueueChooser chooser_;
};
