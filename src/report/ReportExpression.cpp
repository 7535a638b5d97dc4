/*
 * Reads the text of a report formula into a tree of ExprNode and works that tree out to a
 * ReportValue. Expression::Parse runs the Lexer over the whole text first, lets the Parser build
 * the tree from its tokens, then numbers the nodes; errors leave as ReportError with a position.
 * Evaluate walks the tree recursively and asks the EvalContext for fields, formulas, literals,
 * page numbers and aggregates, so one tree can be used with many contexts. Comparisons follow the
 * rules of the SQL compiled from the same formulas, including three-valued logic for empty values.
 * The amount-in-words hook is the one piece of shared state: set for the process, and overridden
 * per thread.
 */
#include "report/ReportExpression.h"

#include "platform/Clock.h"
#include "platform/Formats.h"

#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// The words and, or, not, like, in and to have no kind of their own: they come out as Ident, and
// Parser::IsWord recognises them where the grammar allows them. Op covers the operator signs only.
enum class Tok { End, Number, Text, Field, Ident, LParen, RParen, LBracket, RBracket, Comma, Op };

// A token owns copies of its text, so it outlives the Lexer that made it. Number is filled for
// Tok::Number only; Text then keeps the digits as written.
struct Token {
    Tok Type = Tok::End;
    QString Text; // identifier, operator, field body or literal text
    ReportValue Number;
    // Offset of the token's first character, counted from 0; error messages add 1.
    int Position = 0;
};

// Takes letters and digits of any script, unlike IsDigit. A digit of another script can therefore
// stand inside a name but cannot begin a token.
bool IsWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// Numbers are written in ASCII digits only: another script's digit is refused, not read as 0.
bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Splits a formula into tokens, one per call of Next(), with i_ as the only reading position. It
// keeps a reference to the text, which must live until Run() returns.
class Lexer {
public:
    explicit Lexer(const QString& text)
        : s_(text)
    {
    }

    // The list ends with exactly one End token, even for a blank text. Parser::Peek and
    // Parser::Take rely on that token to stay inside the vector.
    std::vector<Token> Run()
    {
        std::vector<Token> out;
        for (;;) {
            Token t = Next();
            out.push_back(t);
            if (t.Type == Tok::End)
                return out;
        }
    }

private:
    [[noreturn]] void Fail(int pos, const QString& what) const
    {
        throw ReportError(
            QStringLiteral("%1 at position %2 of the formula: %3").arg(what).arg(pos + 1).arg(s_));
    }

    void SkipBlanks()
    {
        while (i_ < s_.size() && s_[i_].isSpace())
            ++i_;
    }

    // A quote ends a text only where the formula can go on after a text: at the end, before a
    // closing bracket, a comma, an operator or a word that continues a formula (and, or, to, like,
    // in, not). Elsewhere it is taken as part of the text, so a name such as D'Souza written
    // between quotes unchanged still reads.
    bool ClosesText(qsizetype after) const
    {
        // In 'D'Souza' the quote after D is followed at once by S, so it belongs to the text, and
        // the last quote, at the end of the formula, closes it.
        qsizetype j = after;
        while (j < s_.size() && s_[j].isSpace())
            ++j;
        if (j >= s_.size())
            return true;
        const QChar c = s_[j];
        // These signs may follow the quote directly or after blanks; the continuing words below
        // count only after a blank.
        if (QStringLiteral(")],=<>+-*/&").contains(c))
            return true;
        if (j == after)
            return false; // a letter straight after the quote
        qsizetype k = j;
        while (k < s_.size() && IsWordChar(s_[k]))
            ++k;
        // The whole word is taken before it is looked up, so a text going on with "order" is not
        // mistaken for one followed by "or".
        const QString word = s_.mid(j, k - j).toLower();
        static const QStringList continuing { QStringLiteral("and"), QStringLiteral("or"),
            QStringLiteral("to"), QStringLiteral("like"), QStringLiteral("in"), QStringLiteral("not") };
        return continuing.contains(word);
    }

    Token Next()
    {
        SkipBlanks();
        Token t;
        t.Position = int(i_);
        // The default token type is End, and its position is the length of the text, so an error
        // there points just past the last character.
        if (i_ >= s_.size())
            return t;
        const QChar c = s_[i_];
        if (c == u'{') {
            // A field runs to the next closing brace whatever stands between, so blanks and signs
            // are allowed in its name; blanks at both ends are dropped.
            const qsizetype end = s_.indexOf(u'}', i_);
            if (end < 0)
                Fail(t.Position, QStringLiteral("Missing }"));
            t.Type = Tok::Field;
            t.Text = s_.mid(i_ + 1, end - i_ - 1).trimmed();
            i_ = end + 1;
            return t;
        }
        if (c == u'\'' || c == u'"') {
            QString text;
            qsizetype j = i_ + 1;
            for (;;) {
                if (j >= s_.size())
                    Fail(t.Position, QStringLiteral("Missing closing quote"));
                if (s_[j] == c) {
                    // A doubled quote stands for one quote and is tested before the closing rule;
                    // otherwise the first half of the pair could end the text. Expression::Quote
                    // writes texts in this form.
                    if (j + 1 < s_.size() && s_[j + 1] == c) {
                        text += c;
                        j += 2;
                        continue;
                    }
                    // A double quote ends its text wherever it stands undoubled; only
                    // single-quoted texts get the lenient ClosesText rule.
                    if (c == u'"' || ClosesText(j + 1))
                        break;
                }
                text += s_[j];
                ++j;
            }
            i_ = j + 1;
            t.Type = Tok::Text;
            t.Text = text;
            return t;
        }
        // A number may begin with a point if a digit follows, as in .5. A sign is not part of it:
        // Parser::Unary handles that.
        if (IsDigit(c) || (c == u'.' && i_ + 1 < s_.size() && IsDigit(s_[i_ + 1]))) {
            qsizetype j = i_;
            bool dot = false;
            // Only the first point is taken: 1.2.3 gives the tokens 1.2 and .3, which the parser
            // then refuses since no operator joins them.
            while (j < s_.size() && (IsDigit(s_[j]) || (s_[j] == u'.' && !dot))) {
                dot = dot || s_[j] == u'.';
                ++j;
            }
            const QString digits = s_.mid(i_, j - i_);
            i_ = j;
            t.Type = Tok::Number;
            t.Text = digits;
            if (dot)
                t.Number = digits.toDouble();
            else {
                bool ok = false;
                const qlonglong n = digits.toLongLong(&ok);
                // Whole numbers stay int64 so integer arithmetic is exact. One beyond that range,
                // such as 9223372036854775808, does not convert and is kept as a double instead.
                t.Number = ok ? ReportValue(int64_t(n)) : ReportValue(digits.toDouble());
            }
            return t;
        }
        if (c.isLetter() || c == u'_') {
            qsizetype j = i_;
            while (j < s_.size() && IsWordChar(s_[j]))
                ++j;
            t.Type = Tok::Ident;
            t.Text = s_.mid(i_, j - i_);
            i_ = j;
            return t;
        }
        // Steps past the character before the switch, so s_[i_] below is the one after it, as the
        // two-character signs <>, <= and >= need.
        ++i_;
        switch (c.unicode()) {
        case '(':
            t.Type = Tok::LParen;
            return t;
        case ')':
            t.Type = Tok::RParen;
            return t;
        case '[':
            t.Type = Tok::LBracket;
            return t;
        case ']':
            t.Type = Tok::RBracket;
            return t;
        case ',':
            t.Type = Tok::Comma;
            return t;
        case '<':
            t.Type = Tok::Op;
            if (i_ < s_.size() && (s_[i_] == u'>' || s_[i_] == u'=')) {
                t.Text = QString(c) + s_[i_];
                ++i_;
            } else
                t.Text = c;
            return t;
        case '>':
            t.Type = Tok::Op;
            if (i_ < s_.size() && s_[i_] == u'=') {
                t.Text = QStringLiteral(">=");
                ++i_;
            } else
                t.Text = c;
            return t;
        case '=':
        case '+':
        case '-':
        case '*':
        case '/':
        case '&':
            t.Type = Tok::Op;
            t.Text = c;
            return t;
        default:
            Fail(t.Position, QStringLiteral("Unexpected character '%1'").arg(c));
        }
    }

    // Not a copy: the caller's text must outlive the lexer.
    const QString& s_;
    qsizetype i_ = 0;
};

// Both argument counts are inclusive.
struct FunctionInfo {
    ExprFunction Function;
    int MinArgs;
    int MaxArgs;
};

// Keys are in lower case because Parser::Primary lowers the word before looking it up. A new
// function needs an entry here and a case in Call(); an entry alone parses but evaluates to an
// empty value.
const QHash<QString, FunctionInfo>& Functions()
{
    using F = ExprFunction;
    static const QHash<QString, FunctionInfo> table {
        { QStringLiteral("iif"), { F::IIf, 3, 3 } },
        { QStringLiteral("isnull"), { F::IsNull, 1, 1 } },
        { QStringLiteral("totext"), { F::ToText, 1, 2 } },
        { QStringLiteral("tonumber"), { F::ToNumber, 1, 1 } },
        { QStringLiteral("trim"), { F::Trim, 1, 1 } },
        { QStringLiteral("upper"), { F::Upper, 1, 1 } },
        { QStringLiteral("lower"), { F::Lower, 1, 1 } },
        { QStringLiteral("left"), { F::Left, 2, 2 } },
        { QStringLiteral("right"), { F::Right, 2, 2 } },
        { QStringLiteral("mid"), { F::Mid, 2, 3 } },
        { QStringLiteral("len"), { F::Len, 1, 1 } },
        { QStringLiteral("abs"), { F::Abs, 1, 1 } },
        { QStringLiteral("round"), { F::Round, 1, 2 } },
        { QStringLiteral("date"), { F::Date, 1, 3 } },
        { QStringLiteral("day"), { F::Day, 1, 1 } },
        { QStringLiteral("month"), { F::Month, 1, 1 } },
        { QStringLiteral("year"), { F::Year, 1, 1 } },
        { QStringLiteral("monthname"), { F::MonthName, 1, 1 } },
        { QStringLiteral("today"), { F::Today, 0, 0 } },
        { QStringLiteral("inwords"), { F::InWords, 1, 1 } },
        { QStringLiteral("pagenumber"), { F::PageNumber, 0, 0 } },
        { QStringLiteral("totalpages"), { F::TotalPages, 0, 0 } },
        { QStringLiteral("recordnumber"), { F::RecordNumber, 0, 0 } },
        { QStringLiteral("sum"), { F::Sum, 1, 2 } },
        { QStringLiteral("count"), { F::Count, 0, 1 } },
        { QStringLiteral("min"), { F::Min, 1, 2 } },
        { QStringLiteral("max"), { F::Max, 1, 2 } },
        { QStringLiteral("avg"), { F::Avg, 1, 2 } },
        { QStringLiteral("runningsum"), { F::RunningSum, 1, 2 } },
        { QStringLiteral("sumdistinct"), { F::SumDistinct, 2, 3 } },
    };
    return table;
}

// Recursive descent with one method per level of precedence, loosest first: or, and, not,
// comparison, &, + and -, * and /, sign, single value. Each level reads its operands through the
// next tighter one, so the order of the calls is the precedence. The text is tokenised whole in
// the constructor, so a bad character is reported before any fault of grammar.
class Parser {
public:
    explicit Parser(const QString& text)
        : text_(text)
        , toks_(Lexer(text).Run())
    {
    }

    // Anything left after a complete expression is an error; without this test "1 2" would quietly
    // be read as 1.
    std::unique_ptr<ExprNode> Run()
    {
        auto n = Or();
        if (Peek().Type != Tok::End)
            Fail(QStringLiteral("Unexpected text"));
        return n;
    }

private:
    using Ptr = std::unique_ptr<ExprNode>;

    const Token& Peek() const { return toks_[pos_]; }
    // Stays on the End token once it is reached, so Peek() remains valid however often this is
    // called. The reference returned stays good as well, because toks_ is not changed after
    // construction.
    const Token& Take() { return toks_[pos_ < toks_.size() - 1 ? pos_++ : pos_]; }

    // Reports the position of the token not yet taken, so callers that mean an offending token
    // must call this before taking it.
    [[noreturn]] void Fail(const QString& what) const
    {
        throw ReportError(QStringLiteral("%1 at position %2 of the formula: %3")
                              .arg(what)
                              .arg(Peek().Position + 1)
                              .arg(text_));
    }

    // Compares without regard to case, so AND, And and and are the same word.
    bool IsWord(const char* word) const
    {
        return Peek().Type == Tok::Ident
            && Peek().Text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    bool IsOp(const char* op) const { return Peek().Type == Tok::Op && Peek().Text == QLatin1String(op); }
    void Expect(Tok type, const char* what)
    {
        if (Peek().Type != type)
            Fail(QStringLiteral("Expected %1").arg(QLatin1String(what)));
        Take();
    }

    static Ptr Make(ExprOp op, int pos)
    {
        auto n = std::make_unique<ExprNode>();
        n->Op = op;
        n->Position = pos;
        return n;
    }
    // Takes ownership of both operands and keeps their order, left in Args[0] and right in
    // Args[1], which evaluation of -, / and the comparisons depends on.
    Ptr Binary(ExprOp op, Ptr a, Ptr b, int pos)
    {
        auto n = Make(op, pos);
        n->Args.push_back(std::move(a));
        n->Args.push_back(std::move(b));
        return Sealed(std::move(n));
    }

    // Evaluating, compiling and freeing a formula walk it recursively: a formula far deeper than
    // any real one (a chain of thousands of operators) is refused here.
    Ptr Sealed(Ptr n)
    {
        // Arguments are sealed before their parent, so looking at the direct ones is enough. In
        // a+b+c the inner sum stands one above its operands and the outer sum one above that.
        for (const auto& a : n->Args)
            n->Height = std::max(n->Height, a->Height + 1);
        if (n->Height > MaxHeight)
            Fail(QStringLiteral("Formula too long"));
        return n;
    }
    // Needed beside MaxDepth: LeftChain reads a+b+c+... in a loop without nesting the parser, yet
    // the tree still grows one level with every operator.
    static constexpr int MaxHeight = 1000;

    // Every level of brackets, arguments, signs and "not" goes through here: a formula nested
    // beyond any real one is refused before it can exhaust the stack.
    class Nest {
    public:
        // If the limit is passed the constructor throws and the destructor does not run, which
        // leaves the count raised; that does no harm because the error ends the parse.
        explicit Nest(Parser& p)
            : p_(p)
        {
            if (++p_.depth_ > MaxDepth)
                p_.Fail(QStringLiteral("Formula nested too deeply"));
        }
        ~Nest() { --p_.depth_; }

    private:
        Parser& p_;
    };
    // Counts nesting in the parser's own calls, whereas MaxHeight limits the finished tree.
    static constexpr int MaxDepth = 200;

    // One level of left-associative operators: operands read by next, joined by any of ops.
    struct Infix {
        const char* Text;
        bool Word; // "and", "or": a word in any case; else an operator sign
        ExprOp Op;
    };
    // Folds to the left as it goes: 10 - 3 - 2 becomes (10 - 3) - 2, which is 5, and not 10 - (3 -
    // 2), which is 9. With no operator found the single operand comes back unchanged, without an
    // extra node.
    Ptr LeftChain(Ptr (Parser::*next)(), std::initializer_list<Infix> ops)
    {
        Ptr left = (this->*next)();
        for (;;) {
            const auto hit = std::find_if(ops.begin(), ops.end(),
                [this](const Infix& o) { return o.Word ? IsWord(o.Text) : IsOp(o.Text); });
            if (hit == ops.end())
                return left;
            // The position must be taken before the right operand is read, so the node points at
            // its operator.
            const int pos = Take().Position;
            left = Binary(hit->Op, std::move(left), (this->*next)(), pos);
        }
    }

    // The entry for a whole expression: brackets and function arguments come back here, and for
    // that reason the nesting is counted at this level.
    Ptr Or()
    {
        const Nest nest(*this);
        return LeftChain(&Parser::And, { { "or", true, ExprOp::Or } });
    }

    Ptr And() { return LeftChain(&Parser::Not, { { "and", true, ExprOp::And } }); }

    // Binds looser than a comparison, so "not a = b" negates the result of a = b. It calls itself
    // to allow "not not a".
    Ptr Not()
    {
        if (IsWord("not")) {
            const Nest nest(*this);
            const int pos = Take().Position;
            auto n = Make(ExprOp::Not, pos);
            n->Args.push_back(Not());
            return Sealed(std::move(n));
        }
        return Comparison();
    }

    // Reads at most one comparison, with no loop: in "1 < 2 < 3" the second sign is left over and
    // the formula is refused. Operands are read by Concat, so and, or and not need brackets inside
    // them.
    Ptr Comparison()
    {
        Ptr left = Concat();
        static const QHash<QString, ExprOp> ops { { QStringLiteral("="), ExprOp::Eq },
            { QStringLiteral("<>"), ExprOp::Ne }, { QStringLiteral("<"), ExprOp::Lt },
            { QStringLiteral("<="), ExprOp::Le }, { QStringLiteral(">"), ExprOp::Gt },
            { QStringLiteral(">="), ExprOp::Ge } };
        if (Peek().Type == Tok::Op && ops.contains(Peek().Text)) {
            const Token& t = Take();
            return Binary(ops.value(t.Text), std::move(left), Concat(), t.Position);
        }
        if (IsWord("like")) {
            const int pos = Take().Position;
            return Binary(ExprOp::Like, std::move(left), Concat(), pos);
        }
        if (IsWord("in")) {
            const int pos = Take().Position;
            // The bracket tells a list from a range: "x in [1, 2]" becomes InList with x in
            // Args[0] and the items after it, while "x in 1 to 2" becomes InRange with x, low and
            // high.
            if (Peek().Type == Tok::LBracket) {
                Take();
                auto n = Make(ExprOp::InList, pos);
                n->Args.push_back(std::move(left));
                // An empty list is accepted and leaves only the tested value in Args; evaluation
                // makes it false.
                if (Peek().Type != Tok::RBracket) {
                    n->Args.push_back(Concat());
                    while (Peek().Type == Tok::Comma) {
                        Take();
                        n->Args.push_back(Concat());
                    }
                }
                Expect(Tok::RBracket, "]");
                return Sealed(std::move(n));
            }
            auto n = Make(ExprOp::InRange, pos);
            n->Args.push_back(std::move(left));
            n->Args.push_back(Concat());
            if (!IsWord("to"))
                Fail(QStringLiteral("Expected \"to\""));
            Take();
            n->Args.push_back(Concat());
            return Sealed(std::move(n));
        }
        return left;
    }

    // Binds looser than + and -, so in 'No ' & 1 + 2 the sum is worked out first and then joined
    // to the text.
    Ptr Concat() { return LeftChain(&Parser::Additive, { { "&", false, ExprOp::Concat } }); }

    Ptr Additive()
    {
        return LeftChain(
            &Parser::Multiplicative, { { "+", false, ExprOp::Add }, { "-", false, ExprOp::Sub } });
    }

    Ptr Multiplicative()
    {
        return LeftChain(&Parser::Unary, { { "*", false, ExprOp::Mul }, { "/", false, ExprOp::Div } });
    }

    // Binds tighter than * and /, so -2 * 3 is (-2) * 3. A plus sign leaves no node behind; signs
    // may be repeated, and each one counts as a level of nesting.
    Ptr Unary()
    {
        if (IsOp("-") || IsOp("+")) {
            const Nest nest(*this);
            const Token& sign = Take();
            if (sign.Text == u'+')
                return Unary();
            const int pos = sign.Position;
            auto n = Make(ExprOp::Neg, pos);
            n->Args.push_back(Unary());
            return Sealed(std::move(n));
        }
        return Primary();
    }

    // Reads one value: a literal, a field, a formula reference, a bracketed expression or a
    // function call. The token is copied, so its text and position stay at hand while arguments
    // are read.
    Ptr Primary()
    {
        const Token t = Take();
        switch (t.Type) {
        case Tok::Number: {
            auto n = Make(ExprOp::Literal, t.Position);
            n->Literal = t.Number;
            return n;
        }
        case Tok::Text: {
            auto n = Make(ExprOp::Literal, t.Position);
            n->Literal = t.Text;
            return n;
        }
        case Tok::Field: {
            if (t.Text.startsWith(u'@')) {
                auto n = Make(ExprOp::Formula, t.Position);
                n->Name = t.Text.mid(1).trimmed();
                if (n->Name.isEmpty())
                    Fail(QStringLiteral("Empty formula name"));
                return n;
            }
            auto n = Make(ExprOp::Field, t.Position);
            // Split at the first point: {qry_X.Date} gives table qry_X and name Date, and any
            // later point stays in the name. Without a point the table stays empty.
            const qsizetype dot = t.Text.indexOf(u'.');
            if (dot >= 0) {
                n->Table = t.Text.left(dot).trimmed();
                n->Name = t.Text.mid(dot + 1).trimmed();
            } else
                n->Name = t.Text;
            if (n->Name.isEmpty())
                Fail(QStringLiteral("Empty field name"));
            return n;
        }
        // Brackets leave no node of their own; the shape of the tree already holds the grouping.
        case Tok::LParen: {
            Ptr inner = Or();
            Expect(Tok::RParen, ")");
            return inner;
        }
        case Tok::Ident: {
            const QString word = t.Text.toLower();
            if (word == u"true" || word == u"false") {
                auto n = Make(ExprOp::Literal, t.Position);
                n->Literal = word == u"true";
                return n;
            }
            const auto it = Functions().constFind(word);
            if (it == Functions().constEnd())
                throw ReportError(QStringLiteral("Unknown name \"%1\" at position %2 of the formula: %3")
                                      .arg(t.Text)
                                      .arg(t.Position + 1)
                                      .arg(text_));
            auto n = Make(ExprOp::Call, t.Position);
            n->Name = t.Text;
            n->Function = it->Function;
            // The brackets are optional, so Today and Today() read alike. A function that needs
            // arguments is then stopped by the count check below.
            if (Peek().Type == Tok::LParen) {
                Take();
                if (Peek().Type != Tok::RParen) {
                    n->Args.push_back(Or());
                    while (Peek().Type == Tok::Comma) {
                        Take();
                        n->Args.push_back(Or());
                    }
                }
                Expect(Tok::RParen, ")");
            }
            const int count = int(n->Args.size());
            if (count < it->MinArgs || count > it->MaxArgs)
                throw ReportError(
                    QStringLiteral("%1 takes %2 to %3 arguments at position %4 of the formula: %5")
                        .arg(t.Text)
                        .arg(it->MinArgs)
                        .arg(it->MaxArgs)
                        .arg(t.Position + 1)
                        .arg(text_));
            return Sealed(std::move(n));
        }
        default:
            --pos_;
            Fail(QStringLiteral("Expected a value"));
        }
    }

    const QString& text_;
    std::vector<Token> toks_;
    size_t pos_ = 0;
    int depth_ = 0;
};

// A static inside a function is created on first use, so the hook can be set during start-up of
// other units without depending on their order.
std::function<QString(Money)>& WordsHook()
{
    static std::function<QString(Money)> hook;
    return hook;
}

// Null while no AmountInWordsOfThread stands on this thread; otherwise it points into the
// innermost one.
thread_local const std::function<QString(Money)>* wordsOfThread = nullptr;

// A thread's own hook wins even when it holds an empty function: InWords then writes plain figures
// and does not fall back to the process hook.
const std::function<QString(Money)>& Words()
{
    return wordsOfThread ? *wordsOfThread : WordsHook();
}

// Picks the kind of arithmetic from both operands. Text with + joins, an empty operand empties the
// result, and a date on the left counts days; after that money goes before double, and int64 is
// used only when neither side is money, double or text. The order of the tests matters: joining
// comes before the test for empty, so a text plus an empty value is still a text.
ReportValue Arith(ExprOp op, const ReportValue& a, const ReportValue& b)
{
    using K = ReportValue::Kind;
    const K ka = a.Type();
    const K kb = b.Type();
    if (op == ExprOp::Add && (ka == K::Text || kb == K::Text))
        return QString(a.ToText() + b.ToText());
    // As in SQL, arithmetic with an empty value is empty.
    if (ka == K::Null || kb == K::Null)
        return {};
    if (ka == K::Date && (op == ExprOp::Add || op == ExprOp::Sub)) {
        // 10 March minus 7 March is 3: daysTo counts from the right operand to the left one.
        if (kb == K::Date && op == ExprOp::Sub)
            return int64_t(b.ToDate().daysTo(a.ToDate()));
        // Julian day numbers make adding days plain integer arithmetic, and validity is tested
        // afterwards because the sum can fall outside what QDate can hold.
        const int64_t day = a.ToDate().toJulianDay();
        const QDate d = QDate::fromJulianDay(
            op == ExprOp::Add ? ReportMath::Add(day, b.ToInt()) : ReportMath::Sub(day, b.ToInt()));
        if (!d.isValid())
            throw ReportError(QStringLiteral("A date of the report is beyond the calendar."));
        return d;
    }
    const bool money = ka == K::Money || kb == K::Money;
    const bool real = ka == K::Double || kb == K::Double || (ka == K::Text) || (kb == K::Text);
    switch (op) {
    case ExprOp::Add:
        if (money)
            return a.ToMoney() + b.ToMoney();
        if (!real)
            return ReportMath::Add(a.ToInt(), b.ToInt());
        return a.ToDouble() + b.ToDouble();
    case ExprOp::Sub:
        if (money)
            return a.ToMoney() - b.ToMoney();
        if (!real)
            return ReportMath::Sub(a.ToInt(), b.ToInt());
        return a.ToDouble() - b.ToDouble();
    case ExprOp::Mul:
        // Money times a plain number stays money, whichever side it stands on; money times money
        // has no such meaning and is multiplied as doubles below.
        if (ka == K::Money && kb != K::Money)
            return a.ToMoney().Times(b.ToDouble());
        if (kb == K::Money && ka != K::Money)
            return b.ToMoney().Times(a.ToDouble());
        if (!money && !real)
            return ReportMath::Mul(a.ToInt(), b.ToInt());
        return a.ToDouble() * b.ToDouble();
    case ExprOp::Div:
        // Division by zero gives an empty value, not an error or infinity, so a ratio over an
        // empty total prints as empty.
        if (b.ToDouble() == 0.0)
            return {};
        if (ka == K::Money && kb != K::Money)
            return a.ToMoney().DividedBy(b.ToDouble());
        // Whole numbers divide as doubles too: 7 / 2 is 3.5. Money over money also lands here and
        // gives a plain ratio.
        return a.ToDouble() / b.ToDouble();
    default:
        return {};
    }
}

// Arguments are evaluated on demand by the arg lambda, not beforehand. The argument counts were
// checked against Functions() when parsing, so required arguments are indexed without a test.
ReportValue Call(const ExprNode& n, EvalContext& ctx)
{
    using F = ExprFunction;
    auto arg = [&](int i) { return Evaluate(*n.Args[size_t(i)], ctx); };
    switch (n.Function) {
    case F::IIf:
        // Only the chosen branch is evaluated, so a condition can guard a branch that would
        // otherwise raise an error.
        return arg(0).ToBool() ? arg(1) : arg(2);
    case F::IsNull: {
        const ReportValue v = arg(0);
        // An empty text counts as null as well, though other operators keep the two apart.
        return v.IsNull() || (v.IsText() && v.ToText().isEmpty());
    }
    case F::ToText: {
        const ReportValue v = arg(0);
        if (n.Args.size() < 2)
            return v.ToText();
        return ReportFormat::Parse(arg(1).ToText()).Apply(v);
    }
    case F::ToNumber: {
        const ReportValue v = arg(0);
        if (v.IsNumeric())
            return v;
        const auto d = Rounding::Decimal::FromText(v.ToText());
        // A text that does not read as a number gives 0, not an error or an empty value.
        return d ? ReportValue(d->ToDouble()) : ReportValue(int64_t(0));
    }
    case F::Trim:
        return arg(0).ToText().trimmed();
    case F::Upper:
        return arg(0).ToText().toUpper();
    case F::Lower:
        return arg(0).ToText().toLower();
    case F::Left:
        // A negative count is raised to 0, because QString::left and right return the whole text
        // for one.
        return arg(0).ToText().left(std::max<int64_t>(0, arg(1).ToInt()));
    case F::Right:
        return arg(0).ToText().right(std::max<int64_t>(0, arg(1).ToInt()));
    case F::Mid: {
        const QString s = arg(0).ToText();
        // Positions count from 1, and anything lower is taken as 1. Mid('REPORT', 3, 2) starts at
        // index 2 and gives PO.
        const qsizetype start = std::max<int64_t>(1, arg(1).ToInt()) - 1;
        return n.Args.size() > 2 ? s.mid(start, std::max<int64_t>(0, arg(2).ToInt())) : s.mid(start);
    }
    case F::Len:
        return int64_t(arg(0).ToText().size());
    case F::Abs: {
        const ReportValue v = arg(0);
        switch (v.Type()) {
        case ReportValue::Kind::Money:
            return v.ToMoney().Abs();
        case ReportValue::Kind::Int:
            // The lowest int64 has no positive counterpart, so the sign is turned by
            // ReportMath::Neg instead of a bare minus.
            return v.ToInt() < 0 ? ReportMath::Neg(v.ToInt()) : v.ToInt();
        case ReportValue::Kind::Null:
            return {};
        default:
            return std::fabs(v.ToDouble());
        }
    }
    case F::Round: {
        const ReportValue v = arg(0);
        const int d = n.Args.size() > 1 ? int(arg(1).ToInt()) : 0;
        // Money holds four decimals, so the places are kept to 0 to 4; a negative count rounds
        // money to whole units.
        if (v.Type() == ReportValue::Kind::Money)
            return v.ToMoney().Rounded(std::clamp(d, 0, 4));
        // A whole number has no decimals to lose, so it is returned as it is and keeps its kind. A
        // negative count goes on to Rounding::Round.
        if (v.Type() == ReportValue::Kind::Int && d >= 0)
            return v;
        return Rounding::Round(v.ToDouble(), d);
    }
    case F::Date: {
        // A day that is not in the calendar is the formula's fault, not an empty date.
        if (n.Args.size() == 3) {
            const ReportValue y = arg(0), m = arg(1), d = arg(2);
            if (y.IsNull() || m.IsNull() || d.IsNull())
                return {};
            const auto part = [](const ReportValue& v) {
                const int64_t i = v.ToInt();
                // A part far out of range becomes 0, which makes the date invalid and raises the
                // error below. A plain cast could wrap instead: 4294967297 would turn into 1 and
                // pass as a month.
                return i < -100000 || i > 100000 ? 0 : int(i);
            };
            const QDate date(part(y), part(m), part(d));
            if (!date.isValid())
                throw ReportError(QStringLiteral("Date (%1,%2,%3) is not a day of the calendar.")
                                      .arg(y.ToText(), m.ToText(), d.ToText()));
            return date;
        }
        if (n.Args.size() == 1) {
            const ReportValue v = arg(0);
            if (v.IsNull() || (v.IsText() && v.ToText().trimmed().isEmpty()))
                return {};
            const QDate date = v.ToDate();
            if (!date.isValid())
                throw ReportError(QStringLiteral("Date (%1) is not a date.").arg(v.ToText()));
            return date;
        }
        // Reached with two arguments, which the table's range of 1 to 3 lets through.
        throw ReportError(QStringLiteral("Date takes one value or year, month and day."));
    }
    case F::Day: {
        const QDate d = arg(0).ToDate();
        return d.isValid() ? ReportValue(int64_t(d.day())) : ReportValue();
    }
    case F::Month: {
        const QDate d = arg(0).ToDate();
        return d.isValid() ? ReportValue(int64_t(d.month())) : ReportValue();
    }
    case F::Year: {
        const QDate d = arg(0).ToDate();
        return d.isValid() ? ReportValue(int64_t(d.year())) : ReportValue();
    }
    case F::MonthName: {
        const int64_t m = arg(0).ToInt();
        // Takes the number of a month, not a date. The C locale keeps the names in English
        // whatever the machine's settings; a number outside 1 to 12 gives an empty text.
        return m >= 1 && m <= 12 ? QLocale::c().monthName(int(m), QLocale::LongFormat) : QString();
    }
    case F::Today:
        return Clock::Today();
    case F::InWords: {
        const Money m = arg(0).ToMoney();
        // Without a hook the amount is written in figures with two decimals.
        const auto& words = Words();
        return words ? words(m) : m.Format(2);
    }
    case F::PageNumber:
    case F::TotalPages:
    case F::RecordNumber:
        return ctx.Special(n.Function);
    case F::Sum:
    case F::Count:
    case F::Min:
    case F::Max:
    case F::Avg:
    case F::RunningSum:
    case F::SumDistinct:
        return ctx.Aggregate(n);
    case F::None:
        break;
    }
    return {};
}

} // namespace

bool ExprNode::IsAggregate() const
{
    using F = ExprFunction;
    return Op == ExprOp::Call
        && (Function == F::Sum || Function == F::Count || Function == F::Min || Function == F::Max
            || Function == F::Avg || Function == F::RunningSum || Function == F::SumDistinct);
}

// True when the value can differ from row to row or page to page, so aggregates and the page and
// record numbers count along with fields. ComparedSideOf uses it to tell constants apart. A
// formula reference has no arguments and answers false; the formula behind it is not opened here.
bool ExprNode::ReadsFields() const
{
    if (Op == ExprOp::Field)
        return true;
    if (Op == ExprOp::Call
        && (IsAggregate() || Function == ExprFunction::PageNumber || Function == ExprFunction::TotalPages
            || Function == ExprFunction::RecordNumber))
        return true;
    for (const auto& a : Args)
        if (a->ReadsFields())
            return true;
    return false;
}

namespace Expression {

ExprPtr Parse(const QString& text)
{
    int numbered = 0;
    return Parse(text, numbered);
}

// Numbers the nodes from the given counter, parent before arguments: for a + b starting at 0, the
// sum is 0, a is 1 and b is 2. Passing the same counter to further calls keeps the numbers
// distinct across formulas. A text that fails to parse uses up no numbers, as counting starts
// after the parser is done.
ExprPtr Parse(const QString& text, int& numbered)
{
    if (text.trimmed().isEmpty())
        throw ReportError(QStringLiteral("Empty formula."));
    std::unique_ptr<ExprNode> root = Parser(text).Run();
    std::function<void(ExprNode&)> number = [&](ExprNode& n) {
        n.Index = numbered++;
        for (const auto& a : n.Args)
            number(*a);
    };
    number(*root);
    // Gives up the unique_ptr's ownership to the ExprPtr returned; from here on the tree belongs
    // to the caller.
    return ExprPtr(root.release());
}

// Visits a node before its arguments, the same order in which Parse numbers them.
void Walk(const ExprNode& node, const std::function<void(const ExprNode&)>& visit)
{
    visit(node);
    for (const auto& a : node.Args)
        Walk(*a, visit);
}

// Doubles the quotes inside, which the Lexer reads back as single ones: D'Souza becomes
// 'D''Souza'.
QString Quote(const QString& text)
{
    return u'\'' + QString(text).replace(u'\'', QStringLiteral("''")) + u'\'';
}

// Takes the field name without braces. Both days belong to the range, since evaluation tests it
// with >= and <=.
QString DateRange(const QString& field, const QDate& from, const QDate& to)
{
    return u'{' + field + QStringLiteral("} in Date (") + Formats::FormulaDate(from)
        + QStringLiteral(") to Date (") + Formats::FormulaDate(to) + u')';
}

QString FormulaText(const QString& name, const QString& value)
{
    return name + u'=' + Quote(value);
}

// The one reading of like patterns, handing on each character with a flag telling whether it is a
// wildcard. Brackets quote exactly one character: [*] is a plain star, while [ab] is not a set and
// passes through as four plain characters.
void ForEachLikePart(const QString& pattern, const std::function<void(QChar c, bool wild)>& part)
{
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'[' && i + 2 < pattern.size() && pattern[i + 2] == u']') {
            part(pattern[i + 1], false);
            // Skips the quoted character and the closing bracket; the loop's own step covers the
            // opening one.
            i += 2;
        } else {
            part(c, c == u'*' || c == u'?');
        }
    }
}

// Makes a text match itself in a like pattern: 50* becomes 50[*]. The opening bracket must be
// quoted too, or a text such as [a] would be read as a quoted a; a closing bracket alone means
// nothing special and stays.
QString LikeLiteral(const QString& text)
{
    QString out;
    for (const QChar c : text) {
        if (c == u'*' || c == u'?' || c == u'[')
            out += u'[' + QString(c) + u']';
        else
            out += c;
    }
    return out;
}

// Anchored at both ends, so the pattern must cover the text and not just occur in it. For a[*]b*
// the result is ^a\*b.*$: the quoted star is escaped and the bare one becomes a wildcard.
QString LikeToRegex(const QString& pattern)
{
    QString rx = QStringLiteral("^");
    ForEachLikePart(pattern, [&](QChar c, bool wild) {
        if (wild)
            rx += c == u'*' ? QStringLiteral(".*") : QStringLiteral(".");
        else
            rx += QRegularExpression::escape(QString(c));
    });
    return rx + u'$';
}

// Compares by CompareValues, without the SQL rules that CompareSides applies to values read from
// rows. An empty operand gives an empty result, even for <>. Any operator not listed is taken as
// >=, so callers must pass comparison operators only.
ReportValue Compare(ExprOp op, const ReportValue& a, const ReportValue& b)
{
    if (a.IsNull() || b.IsNull())
        return {};
    const int c = CompareValues(a, b);
    switch (op) {
    case ExprOp::Eq:
        return c == 0;
    case ExprOp::Ne:
        return c != 0;
    case ExprOp::Lt:
        return c < 0;
    case ExprOp::Le:
        return c <= 0;
    case ExprOp::Gt:
        return c > 0;
    default:
        return c >= 0;
    }
}

// Ignores case for A to Z only; É and é remain different. The regex option for ignoring case is
// not used because it would fold other letters as well.
bool Like(const QString& text, const QString& pattern)
{
    auto folded = [](QString s) {
        for (QChar& c : s)
            if (c >= u'A' && c <= u'Z')
                c = QChar(c.unicode() + (u'a' - u'A'));
        return s;
    };
    // The pattern is folded before it is converted, so folding cannot change the regex syntax. The
    // option lets * and ? match line breaks too.
    const QRegularExpression rx(LikeToRegex(folded(pattern)), QRegularExpression::DotMatchesEverythingOption);
    return rx.match(folded(text)).hasMatch();
}

// Bounds for comparing dates as text, which works only with four-digit years. A day outside years
// 1 to 9999 gets a text that sorts below or above the ISO dates within them: 9999-12-32 comes
// after 9999-12-31 though it is no real day.
QString IsoBound(const QDate& day)
{
    if (day.year() < 1)
        return QStringLiteral("0000-00-00");
    if (day.year() > 9999)
        return QStringLiteral("9999-12-32");
    return day.toString(Qt::ISODate);
}

} // namespace Expression

// Replaces the hook for the whole process. No lock guards it, so set it while no other thread is
// evaluating formulas.
void SetAmountInWords(std::function<QString(Money)> words)
{
    WordsHook() = std::move(words);
}

// Returns a copy of the process hook, even on a thread that has its own override.
std::function<QString(Money)> AmountInWords()
{
    return WordsHook();
}

AmountInWordsOfThread::AmountInWordsOfThread(std::function<QString(Money)> words)
    : words_(std::move(words))
    , before_(wordsOfThread)
{
    // Points at this object's own member, so the object must stay where it is and be destroyed on
    // the thread that made it. Nested overrides must end in reverse order for before_ to restore
    // the right one.
    wordsOfThread = &words_;
}

AmountInWordsOfThread::~AmountInWordsOfThread()
{
    wordsOfThread = before_;
}

namespace {
ReportValue EvaluateNode(const ExprNode& n, EvalContext& ctx);

// One operand of a comparison: its value, whether it reads no field (the compiled SQL binds it
// as a parameter) and the affinity SQL compares it with.
struct ComparedSide {
    ReportValue V;
    bool Constant = true;
    SqlComparison::Affinity Affinity = SqlComparison::Affinity::None;
};

ComparedSide ComparedSideOf(const ExprNode& n, EvalContext& ctx)
{
    ComparedSide s;
    s.V = Evaluate(n, ctx);
    s.Constant = !n.ReadsFields();
    // Only a bare field has an affinity; an expression such as {T.A} + 1 keeps None.
    if (n.Op == ExprOp::Field)
        s.Affinity = ctx.FieldAffinity(n);
    return s;
}

int MoneyOrder(const Money& a, const Money& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// A value as the compiled SQL holds it beside a plain column.
Value StoredForm(const ReportValue& v)
{
    return v.Type() == ReportValue::Kind::Bool ? Value(v.ToInt()) : v.ToDb();
}

// An amount beside a number read from a row: SQL compares the ten-thousandths with the number
// times 10000, unrounded.
int MoneyBeside(const Money& m, const ReportValue& y)
{
    using K = ReportValue::Kind;
    switch (y.Type()) {
    case K::Int:
    case K::Bool: {
        // Widened to 128 bits because an int64 times 10000 can overflow. For 12.50 beside 12,
        // 125000 is compared with 120000 and the amount is greater.
        const __int128 scaled = __int128(y.ToInt()) * Money::Scale;
        return m.Units() < scaled ? -1 : (m.Units() > scaled ? 1 : 0);
    }
    case K::Double:
        // Left unrounded, 12.50004 becomes about 125000.4 and stays above the amount 12.50;
        // rounding would make them equal.
        return SqlComparison::Compare(Value(m.Units()), Value(y.ToDouble() * double(Money::Scale)));
    default:
        return CompareValues(ReportValue(m), y);
    }
}

// A row's value beside a day, as the compiled SQL tests it against the day's ISO bounds.
int DayBeside(const ReportValue& x, const QDate& day)
{
    using K = ReportValue::Kind;
    switch (x.Type()) {
    case K::Date:
        return x.ToDate() < day ? -1 : (day < x.ToDate() ? 1 : 0);
    case K::Text: {
        const QString t = x.ToText();
        // A text counts as equal when it lies from the day's start up to the next day's:
        // 2024-03-05 14:30 is not below 2024-03-05 but is below 2024-03-06, so it equals 5 March.
        if (SqlComparison::NoCase(t, Expression::IsoBound(day)) < 0)
            return -1;
        return SqlComparison::NoCase(t, Expression::IsoBound(day.addDays(1))) < 0 ? 0 : 1;
    }
    default:
        return -1; // a number is below every text
    }
}

// Two operands compared as the compiled selection compares them (SelectionFormula): constants
// alone by CompareValues, an operand read from a row as SQL compares what the row stores.
// Empty when either is empty.
std::optional<int> CompareSides(const ComparedSide& a, const ComparedSide& b)
{
    using K = ReportValue::Kind;
    if (a.V.IsNull() || b.V.IsNull())
        return std::nullopt;
    if (a.Constant && b.Constant)
        return CompareValues(a.V, b.V);
    // Swaps the sides and turns the sign, so the code below can assume that a is read from a row.
    // This recurses once at most, and the result can be dereferenced because empty operands have
    // already returned.
    if (a.Constant)
        return -*CompareSides(b, a);
    const K ka = a.V.Type();
    const K kb = b.V.Type();
    if (ka == K::Money && kb == K::Money)
        return MoneyOrder(a.V.ToMoney(), b.V.ToMoney());
    if (b.Constant) {
        // An amount beside a constant, and a date field beside one read as a date, compare as the
        // SQL binds the constant.
        if (ka == K::Money || ka == K::Date)
            return CompareValues(a.V, b.V);
        if (kb == K::Date)
            return DayBeside(a.V, b.V.ToDate());
        if (kb == K::Money)
            return -MoneyBeside(b.V.ToMoney(), a.V);
        // A constant is bound as a parameter and has no affinity of its own, so only the row's
        // side brings one.
        return SqlComparison::Compare(
            StoredForm(a.V), a.Affinity, StoredForm(b.V), SqlComparison::Affinity::None);
    }
    // From here on both sides are read from the row.
    if (ka == K::Money)
        return MoneyBeside(a.V.ToMoney(), b.V);
    if (kb == K::Money)
        return -MoneyBeside(b.V.ToMoney(), a.V);
    if (ka == K::Date || kb == K::Date)
        return CompareValues(a.V, b.V);
    return SqlComparison::Compare(StoredForm(a.V), a.Affinity, StoredForm(b.V), b.Affinity);
}

// Turns an order into the answer for one operator; no order, from an empty operand, gives an empty
// answer and not false.
ReportValue ComparisonHolds(ExprOp op, std::optional<int> c)
{
    if (!c)
        return {};
    switch (op) {
    case ExprOp::Eq:
        return *c == 0;
    case ExprOp::Ne:
        return *c != 0;
    case ExprOp::Lt:
        return *c < 0;
    case ExprOp::Le:
        return *c <= 0;
    case ExprOp::Gt:
        return *c > 0;
    default:
        return *c >= 0;
    }
}
} // namespace

// Nested nodes are evaluated through this function too, not through EvaluateNode directly, so
// ReportMath::Checked wraps every level of the tree.
ReportValue Evaluate(const ExprNode& n, EvalContext& ctx)
{
    return ReportMath::Checked([&] { return EvaluateNode(n, ctx); });
}

namespace {
ReportValue EvaluateNode(const ExprNode& n, EvalContext& ctx)
{
    switch (n.Op) {
    case ExprOp::Literal:
        // Asked of the context, not read from the node, so the context decides which value a
        // literal has.
        return ctx.Literal(n);
    case ExprOp::Field:
        return ctx.Field(n);
    case ExprOp::Formula:
        return ctx.Formula(n);
    case ExprOp::Call:
        return Call(n, ctx);
    case ExprOp::Neg: {
        const ReportValue v = Evaluate(*n.Args[0], ctx);
        switch (v.Type()) {
        case ReportValue::Kind::Money:
            return -v.ToMoney();
        case ReportValue::Kind::Int:
            return ReportMath::Neg(v.ToInt());
        case ReportValue::Kind::Null:
            return {};
        default:
            return -v.ToDouble();
        }
    }
    case ExprOp::Not: {
        const ReportValue v = Evaluate(*n.Args[0], ctx);
        // Not of an empty value stays empty, so negating an unknown condition does not make it
        // true.
        return v.IsNull() ? ReportValue() : ReportValue(!v.ToBool());
    }
    case ExprOp::Add:
    case ExprOp::Sub:
    case ExprOp::Mul:
    case ExprOp::Div:
        return Arith(n.Op, Evaluate(*n.Args[0], ctx), Evaluate(*n.Args[1], ctx));
    case ExprOp::Concat:
        return QString(Evaluate(*n.Args[0], ctx).ToText() + Evaluate(*n.Args[1], ctx).ToText());
    case ExprOp::Eq:
    case ExprOp::Ne:
    case ExprOp::Lt:
    case ExprOp::Le:
    case ExprOp::Gt:
    case ExprOp::Ge: {
        const ComparedSide a = ComparedSideOf(*n.Args[0], ctx);
        return ComparisonHolds(n.Op, CompareSides(a, ComparedSideOf(*n.Args[1], ctx)));
    }
    case ExprOp::And:
    case ExprOp::Or: {
        // Three-valued, as in SQL: an empty value is unknown; false decides "and", true "or".
        const bool decides = n.Op == ExprOp::Or;
        const ReportValue a = Evaluate(*n.Args[0], ctx);
        // The right side is skipped when the left one decides, so "false and x" does not evaluate
        // x.
        if (!a.IsNull() && a.ToBool() == decides)
            return decides;
        const ReportValue b = Evaluate(*n.Args[1], ctx);
        if (!b.IsNull() && b.ToBool() == decides)
            return decides;
        // Neither side decided: empty and true is empty, while empty and false was already settled
        // as false above.
        return a.IsNull() || b.IsNull() ? ReportValue() : ReportValue(!decides);
    }
    case ExprOp::InRange: {
        // x in a to b is x >= a and x <= b.
        const ComparedSide v = ComparedSideOf(*n.Args[0], ctx);
        const ComparedSide low = ComparedSideOf(*n.Args[1], ctx);
        const ComparedSide high = ComparedSideOf(*n.Args[2], ctx);
        const auto holds = [&](const ComparedSide& bound, bool above) -> std::optional<bool> {
            const std::optional<int> c = CompareSides(v, bound);
            if (!c)
                return std::nullopt;
            return above ? *c >= 0 : *c <= 0;
        };
        const std::optional<bool> a = holds(low, true), b = holds(high, false);
        // One failed bound settles it even if the other is empty: 5 in 10 to an empty value is
        // false, but 15 in the same range is empty.
        if ((a && !*a) || (b && !*b))
            return false;
        return a && b ? ReportValue(true) : ReportValue();
    }
    case ExprOp::InList: {
        // x in [a, b] is x = a or x = b.
        const ComparedSide v = ComparedSideOf(*n.Args[0], ctx);
        // An empty value cannot match, so the loop is skipped and the items are not evaluated.
        bool unknown = v.V.IsNull();
        for (size_t i = 1; i < n.Args.size() && !v.V.IsNull(); ++i) {
            const ComparedSide item = ComparedSideOf(*n.Args[i], ctx);
            if (item.V.IsNull())
                unknown = true;
            else if (CompareSides(v, item) == 0)
                return true;
        }
        // An empty list is false even for an empty value, as there is nothing it could equal.
        return unknown && n.Args.size() > 1 ? ReportValue() : ReportValue(false);
    }
    case ExprOp::Like: {
        const ReportValue v = Evaluate(*n.Args[0], ctx);
        if (v.IsNull())
            return {};
        return Expression::Like(v.ToText(), Evaluate(*n.Args[1], ctx).ToText());
    }
    }
    return {};
}
} // namespace
