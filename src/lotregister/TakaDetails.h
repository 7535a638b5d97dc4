#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>

// The taka-details text of a dispatch line: the metres of its takas typed as numbers joined by
// "+" ("10.5+20+" and "10.5+20" are both two takas of 30.50 metres). The last taka counts
// whether or not a "+" closes it, as the printed form lists it; an empty number before a "+" is
// a taka of 0. Only digits, one "." per taka and "+" may appear. The reading runs at every
// keystroke, so it is one pass with exact sums.
class TakaDetails {
public:
    static const QString Title; // "Taka Details", of its messages
    static const QString NotValid; // a character other than a digit, "." or "+"
    static const QString TwoPlusSigns; // a "+" right after a "+"
    static const QString TwoDots; // a second "." in one taka
    // The digits of one taka that can be held exactly; a longer number is refused as not valid.
    static constexpr int MaxDigits = 15;

    struct Reading {
        QString Refusal; // "" when every character was accepted
        qsizetype CutAt = -1; // with a refusal: the text is cut just before this character
        // The total box: "#0.00" of the takas, "0.00" for an empty text and "" while the text
        // holds no taka (a lone ".").
        QString Total;
        // The count box changes only once the text holds a taka.
        bool CountShown = false;
        int64_t Count = 0;
        bool Accepted() const { return Refusal.isEmpty(); }
    };
    // Reads the text up to its first refused character; what it answers is the reading of the
    // text as cut there.
    static Reading Read(QStringView text);

    // The printable form: each "+" as " + ", a "+" at the very end dropped ("10.5 + 20").
    static QString ForPrint(QStringView text);
};
