#pragma once

#include "db/DocumentStamp.h"
#include "platform/Database.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// A design card: one embroidery design made of program cards, one line per program with its
// stitches and cut as the program card gives them, a rate and the amount (rate x cut), the
// program's photo named in the line; a photo of the design itself in Designs. Totals are worked
// out, never stored. Writes run inside the caller's one transaction.
class DesignCard {
public:
    static const QString Title; // "Invoice Entry": save, update and delete
    static const QString LineTitle; // "Design Card": a line's Enter
    static const QString PictureFolder; // "Designs"

    // The grid's cells after the line number, "Design" (the picture) left out.
    struct Line {
        QString ProgramNo, Stitches, Cut, Rate, Amount, Photo;
    };

    QString SrNo; // "" while a new card is entered
    QString DesignNo;
    QString Remarks;
    QString ImagePath; // the design photo's name in Designs ("" for none)
    std::vector<Line> Lines;
    // The stored rows as loaded or last written: an update or delete of a card another
    // workstation changed since is refused (RecordChangedError).
    DocumentStamp Stored;

    // Rate x cut, each the number its text starts with, "#0.00".
    static QString LineAmount(const QString& rate, const QString& cut);
    // The rate cell after Enter: empty is "0.00", a number "#0.00"; nullopt for other text.
    static std::optional<QString> RateCell(const QString& typed);
    // "Totals Stitches:" the whole numbers the stitches start with, summed, "#0"; "Totals Cost:"
    // the amounts summed exactly, "#0.00".
    QString TotalStitches() const;
    QString TotalCost() const;

    // The line rules, each with "  Row No. = " and its row; then, once for each other line
    // holding the program number of the line under the cursor (0-based; -1 for none), the
    // grid's repeat message.
    QStringList GridMessages(int currentLine) const;
    // The design number entered and not on another design card (program cards do not count).
    QStringList HeaderMessages(const Database& db) const;
    static bool DesignNoTaken(const Database& db, const QString& designNo, const QString& serial);

    // Draws the serial (the highest stored plus one) and stores the card; answers the serial.
    int64_t WriteNew(const Database& db);
    // Rewrites the stored card under its serial, lines numbered 1..n in grid order; one deleted
    // or changed meanwhile throws RecordChangedError.
    void WriteUpdate(const Database& db, int64_t srNo);
    static void WriteDelete(const Database& db, int64_t srNo, const DocumentStamp& loaded = {});

    static std::optional<DesignCard> Load(const Database& db, int64_t srNo);
    static std::vector<Value> Serials(const Database& db);
    // ImageFullPath of a design photo name: the Designs folder and the name; "" for none.
    static QString FullPathOf(const QString& imagePath);

private:
    void WriteRows(const Database& db, int64_t srNo) const;
};
