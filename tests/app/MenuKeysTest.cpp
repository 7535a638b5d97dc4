#include "AppTestSupport.h"

#include "app/MenuTable.h"
#include "app/mdimain.h"

#include <QAction>
#include <map>

namespace {

class MenuKeysTest : public AppTest { };

// Within each menu, greyed, hidden and unavailable entries included, every entry shows a letter
// and no two share one: the first press of a letter acts whatever the company.
TEST_F(MenuKeysTest, EveryMenuEntryHoldsALetterOfItsOwn)
{
    std::map<QString, std::map<QString, QStringList>> byMenu;
    QStringList faults;
    for (const MenuItemDef& entry : MenuTable()) {
        if (entry.Kind == MenuEntryKind::Separator)
            continue;
        const QKeySequence letter = QKeySequence::mnemonic(Main().MenuAction(entry.Control)->text());
        if (letter.isEmpty())
            faults << QStringLiteral("no letter: ") + entry.Caption;
        else
            byMenu[entry.Parent][letter.toString()] << entry.Caption;
    }
    for (const auto& [menu, letters] : byMenu)
        for (const auto& [letter, captions] : letters)
            if (captions.size() > 1)
                faults << (menu.isEmpty() ? QStringLiteral("menu bar") : menu) + u' ' + letter + u' '
                        + captions.join(QStringLiteral(" / "));
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

} // namespace
