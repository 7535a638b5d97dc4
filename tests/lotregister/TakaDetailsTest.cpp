/*
 * Checks how a line of numbers joined by "+" is read into a total, a count and, where a character
 * is refused, a message with the place to cut. Fixed cases pin down single texts and their printed
 * form. A seeded fuzz then puts thousands of texts through the same TakaDetails::Read and compares
 * the results with IndependentTotal, which reaches the sum by splitting the text instead. A
 * refused text is judged by the part before the cut, so both ways add up the same characters.
 */
#include "lotregister/TakaDetails.h"

#include "platform/Rounding.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringList>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

using Reading = TakaDetails::Reading;

// One typed text with the reading expected of it. An empty `count` stands for CountShown being
// false, which is not the same as a count of 0; an empty `total` means that Total itself is empty,
// as for ".".
struct Case {
    const char* typed;
    const char* refusal; // "" when accepted
    const char* left; // the text after the cut
    const char* total;
    const char* count; // "" when the count box keeps its value
};

TEST(TakaDetailsTest, ReadingAsTheBoxShowsIt)
{
    const QString notValid = TakaDetails::NotValid;
    // The messages are spelled out here, not taken from TakaDetails, so that a changed wording
    // fails the test.
    const Case cases[] = {
        { "10+20+", "", "10+20+", "30.00", "2" },
        // The last taka counts with or without its "+", as the print form lists it.
        { "10+20", "", "10+20", "30.00", "2" },
        { "52.5+48+50.25", "", "52.5+48+50.25", "150.75", "3" },
        { "12", "", "12", "12.00", "1" },
        { "5.", "", "5.", "5.00", "1" },
        { ".", "", ".", "", "" }, // no digit: no taka yet
        { "", "", "", "0.00", "" },
        { "5..5", "Cannot Enter More Than One Dot For A Single Taka...", "5.", "5.00", "1" },
        { "5.5+6.5+", "", "5.5+6.5+", "12.00", "2" },
        { "10++", "Cannot Enter More Than One Consecutive + Sign...", "10+", "10.00", "1" },
        { "10-5", "Not A Valid Taka Detail. Only Numbers or '+' Sign Can Be Entered...", "10", "10.00", "1" },
        { "+", "", "+", "0.00", "1" }, // a leading "+" is one taka of 0
        { "+5+", "", "+5+", "5.00", "2" },
        { ".+", "", ".+", "0.00", "1" },
        { "1.005+", "", "1.005+", "1.01", "1" }, // shown half away from zero, summed exactly
        { "0.1+0.2+", "", "0.1+0.2+", "0.30", "2" },
        { "x", "Not A Valid Taka Detail. Only Numbers or '+' Sign Can Be Entered...", "", "0.00", "" },
        // Pasted with two bad characters: cut at the first.
        { "10+2a+3b+", "Not A Valid Taka Detail. Only Numbers or '+' Sign Can Be Entered...", "10+2", "12.00",
            "2" },
        { "10+ 5+", "Not A Valid Taka Detail. Only Numbers or '+' Sign Can Be Entered...", "10+", "10.00",
            "1" },
        // Fifteen digits are held; the sixteenth is refused as not valid.
        { "123456789012345+", "", "123456789012345+", "123456789012345.00", "1" },
        { "1234567890.12345+", "", "1234567890.12345+", "1234567890.12", "1" },
        { "1234567890123456+", "Not A Valid Taka Detail. Only Numbers or '+' Sign Can Be Entered...",
            "123456789012345", "123456789012345.00", "1" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const QString typed = QString::fromUtf8(c.typed);
        const Reading r = TakaDetails::Read(typed);
        EXPECT_EQ(r.Refusal, QString::fromUtf8(c.refusal));
        // CutAt is the index of the refused character and what stands before it is kept: for
        // "10+2a+3b+" it is 4, which leaves "10+2", a total of 12.00 and a count of 2.
        const QString left = r.Accepted() ? typed : typed.left(r.CutAt);
        EXPECT_EQ(left, QString::fromUtf8(c.left));
        EXPECT_EQ(r.Total, QString::fromUtf8(c.total));
        EXPECT_EQ(r.CountShown ? QString::number(r.Count) : QString(), QString::fromUtf8(c.count));
        if (!r.Accepted()) {
            // The cut text reads the same, with nothing refused.
            const Reading again = TakaDetails::Read(left);
            EXPECT_TRUE(again.Accepted());
            EXPECT_EQ(again.Total, r.Total);
            EXPECT_EQ(again.Count, r.Count);
        }
    }
    EXPECT_EQ(
        notValid, QStringLiteral("Not A Valid Taka Detail. Only Numbers or '+' Sign Can Be Entered..."));
    EXPECT_EQ(TakaDetails::Title, QStringLiteral("Taka Details"));
}

TEST(TakaDetailsTest, PrintableForm)
{
    // Only a final "+" is dropped; the others get a space on both sides, so a leading one leaves
    // the print form starting with a space.
    const std::pair<const char*, const char*> cases[] = {
        { "10.5+20+", "10.5 + 20" },
        { "+5", " + 5" },
        { "10+20", "10 + 20" },
        { "+", "" },
        { "", "" },
        { "7", "7" },
    };
    for (const auto& [text, print] : cases)
        EXPECT_EQ(TakaDetails::ForPrint(QString::fromLatin1(text)), QString::fromLatin1(print)) << text;
}

// The total of the takas worked out another way: each number read as a decimal and added at its
// own scale; the last counts when it holds a digit.
QString IndependentTotal(const QString& text, int64_t& count)
{
    // Splitting leaves a part after the last "+": "10+20+" gives "10", "20" and "", while "10+20"
    // gives two parts. Dropping a last part without a digit makes both count 2. An empty text
    // still splits into one empty part, so last() has something to read.
    QStringList parts = text.split(u'+');
    if (!parts.last().contains(QRegularExpression(QStringLiteral("[0-9]"))))
        parts.removeLast();
    // An empty part before a "+" stays in and adds 0, so "+" counts 1, while "" and "." count 0.
    count = parts.size();
    // A fifteen-digit number brought to MaxDigits decimals no longer fits 64 bits, hence the wider
    // sum.
    __int128 sum = 0;
    for (const QString& p : parts) {
        // Puts a digit on both sides of the dot before parsing: ".5" becomes "0.5" and "5."
        // becomes "5.0". The lone "." has to be caught first, or it would turn into "0.".
        const QString n = p.isEmpty() || p == QStringLiteral(".") ? QStringLiteral("0")
            : p.startsWith(u'.')                                  ? u'0' + p
            : p.endsWith(u'.')                                    ? p + u'0'
                                                                  : p;
        const auto d = Rounding::Decimal::FromText(n);
        EXPECT_TRUE(d) << n.toStdString();
        // A kept number has at most MaxDigits digits, so it has no decimals beyond this scale and
        // the rounding mode has nothing to round: the sum stays exact.
        if (d)
            sum += d->ScaledTo(TakaDetails::MaxDigits, Rounding::Mode::HalfEven);
    }
    Rounding::Decimal total;
    total.Digits = sum;
    total.Exponent = -TakaDetails::MaxDigits;
    // Rounding happens once, on the whole sum: 0.004+0.004 gives 0.01, where rounding each number
    // first would give 0.00.
    return count ? total.ToFixed(2, Rounding::Mode::HalfAwayFromZero) : QString();
}

// Random and mutated texts of any characters, up to 100,000 long: no crash, no hang, a refusal
// always at a character the rules refuse, and every accepted text totalled as an independent sum.
TEST(TakaDetailsTest, FuzzedTexts)
{
    // The fixed seed repeats the same texts on every run, so a failure can be reproduced.
    QRandomGenerator rng(20260610);
    const QString alphabet = QStringLiteral("0123456789.+++..-x ");
    auto randomText = [&](int length, bool anyCharacter) {
        QString t;
        t.reserve(length);
        for (int i = 0; i < length; ++i) {
            if (anyCharacter && rng.bounded(50) == 0)
                t += QChar(char16_t(rng.bounded(1, 0xFFFF)));
            else
                t += alphabet[int(rng.bounded(alphabet.size() - 4))];
        }
        return t;
    };
    auto validText = [&](int takas) {
        QString t;
        for (int i = 0; i < takas; ++i) {
            t += QString::number(rng.bounded(1, 100000));
            if (rng.bounded(2))
                t += u'.' + QString::number(rng.bounded(100));
            t += u'+';
        }
        return t;
    };
    int accepted = 0, refused = 0;
    qsizetype longest = 0, longestAccepted = 0;
    QElapsedTimer timer;
    timer.start();
    for (int round = 0; round < 4000; ++round) {
        // Every hundredth round is a long one. As 100 leaves 1 when divided by 3, the long rounds
        // pass through all three kinds of text in turn.
        const int length = round % 100 == 0 ? 100000 : int(rng.bounded(1, 300));
        QString text;
        switch (round % 3) {
        case 0:
            text = randomText(length, true);
            break;
        case 1:
            text = randomText(length, false);
            break;
        default:
            // A valid text with a few characters changed, added or taken out.
            text = validText(std::max(1, length / 6));
            // Between none and three edits: a text left unedited is accepted whole, which is how
            // long texts reach the sum and not only the refusal.
            for (int m = int(rng.bounded(4)); m > 0; --m) {
                const int at = int(rng.bounded(text.size()));
                const QChar c
                    = QChar(char16_t(rng.bounded(2) ? alphabet[int(rng.bounded(alphabet.size()))].unicode()
                                                    : rng.bounded(1, 0xFFFF)));
                switch (rng.bounded(3)) {
                case 0:
                    text[at] = c;
                    break;
                case 1:
                    text.insert(at, c);
                    break;
                default:
                    text.remove(at, 1);
                }
            }
        }
        longest = std::max(longest, text.size());
        const Reading r = TakaDetails::Read(text);
        const QString kept = r.Accepted() ? text : text.left(r.CutAt);
        if (!r.Accepted()) {
            ++refused;
            // These two stop the test before text[r.CutAt] could read outside the text.
            ASSERT_GE(r.CutAt, 0);
            ASSERT_LT(r.CutAt, text.size());
            const QChar bad = text[r.CutAt];
            if (r.Refusal == TakaDetails::TwoPlusSigns)
                EXPECT_TRUE(bad == u'+' && r.CutAt > 0 && text[r.CutAt - 1] == u'+');
            else if (r.Refusal == TakaDetails::TwoDots)
                EXPECT_EQ(bad, u'.');
            else
                EXPECT_EQ(r.Refusal, TakaDetails::NotValid);
        } else {
            ++accepted;
            longestAccepted = std::max(longestAccepted, text.size());
        }
        int64_t count = 0;
        const QString expected = IndependentTotal(kept, count);
        // An empty text shows "0.00", but IndependentTotal returns an empty string for a count of
        // 0, so it is compared apart. A lone "." is empty on both sides and goes through the other
        // branch.
        if (kept.isEmpty()) {
            EXPECT_EQ(r.Total, QStringLiteral("0.00"));
        } else {
            EXPECT_EQ(r.Total, expected) << kept.left(200).toStdString();
            EXPECT_EQ(r.CountShown ? r.Count : 0, count);
        }
    }
    // Both kinds of text were met.
    EXPECT_GT(accepted, 20);
    EXPECT_GT(refused, 20);
    // The time is only printed; no limit is set on it, so a slow machine does not fail the test.
    std::printf("taka details fuzz: %d texts (%d accepted, %d refused), longest %lld characters (longest "
                "accepted %lld), %lld ms\n",
        accepted + refused, accepted, refused, (long long)longest, (long long)longestAccepted,
        (long long)timer.elapsed());
}

} // namespace
