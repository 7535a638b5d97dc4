#include "platform/Forms.h"

#include "TestFixtures.h"

#include <QCloseEvent>

namespace {

int loads = 0;

class frmOne : public QWidget {
public:
    frmOne() { ++loads; }
};
class frmTwo : public QWidget {
public:
    bool refuse = false;
    void closeEvent(QCloseEvent* e) override { refuse ? e->ignore() : e->accept(); }
};

class FormsTest : public ProgramFolderTest { };

TEST_F(FormsTest, EachWindowExistsOnceAndLoadsOnFirstTouch)
{
    loads = 0;
    EXPECT_FALSE(Forms::IsLoaded<frmOne>());
    frmOne& a = Forms::Get<frmOne>();
    frmOne& b = Forms::Get<frmOne>();
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(a.isVisible()); // loaded, not shown
    Forms::Unload<frmOne>();
    EXPECT_FALSE(Forms::IsLoaded<frmOne>());
    Forms::Get<frmOne>();
    EXPECT_EQ(loads, 2);
}

TEST_F(FormsTest, UnloadAllKeepsTheFirstAndThoseThatRefuse)
{
    Forms::Get<frmOne>();
    frmTwo& two = Forms::Get<frmTwo>();
    two.refuse = true;
    Forms::UnloadAllForms();
    EXPECT_TRUE(Forms::IsLoaded<frmOne>());
    EXPECT_TRUE(Forms::IsLoaded<frmTwo>());
    two.refuse = false;
    Forms::UnloadAllForms();
    EXPECT_TRUE(Forms::IsLoaded<frmOne>());
    EXPECT_FALSE(Forms::IsLoaded<frmTwo>());
}

} // namespace
