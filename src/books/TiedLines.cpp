/*
 * Remembers the key of the ledger lines being held, so that Take can tell whether the next line is
 * tied with them, and gives back the date reached.
 */
#include "books/TiedLines.h"

#include <QString>

bool TiedLines::SameNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        const auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        return fold(x) == fold(y);
    });
}

Value TiedLines::Date() const
{
    return otherDate_.IsNull() ? Value(QString::fromUtf8(date_.data(), qsizetype(date_.size()))) : otherDate_;
}

void TiedLines::TakeKey(const Read& r, bool sameDate)
{
    if (!sameDate) {
        if (r.DateKind == SQLITE_TEXT) {
            date_.assign(r.DateText);
            // A null otherDate_ is the mark of a text date, which Take and Date both test.
            otherDate_ = Value();
        } else {
            otherDate_ = r.OtherDate;
        }
        readOfDate_ = 0;
    }
    damtKind_ = r.DamtKind;
    damt_ = r.Amounts.Damt;
    typeKind_ = r.TypeKind;
    if (r.Type != type_) {
        type_.assign(r.Type);
        // UTF-8 continuation bytes are passed over, so a character of three bytes counts as 1.
        typeLength_ = int(std::count_if(type_.begin(), type_.end(),
            [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
    }
    srNoKind_ = r.SrNoKind;
    srNo_ = r.SrNoKind == SQLITE_INTEGER ? r.SrNo : 0;
    otherSrNo_ = r.SrNoKind == SQLITE_INTEGER || r.SrNoKind == SQLITE_NULL ? Value() : r.OtherSrNo;
}
