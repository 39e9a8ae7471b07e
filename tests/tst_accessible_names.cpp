// What a screen reader hears for each control, read through Qt's accessibility interfaces.

#include "batch/power_abilities.h"
#include "ui/encoder_window.h"
#include "ui/when_done_box.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTest>

namespace {

// The texts of the labels that Qt's accessibility reports as labelling the object.
QStringList labelled_by(QObject* object)
{
    // Qt can also report a titled group box as labelling the widgets in it, so entries whose
    // object is not a QLabel are dropped. What is left is the text of each real label tied to the
    // control, and an empty list means that none is.
    QStringList texts;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    for (const auto& [label, relation] : iface->relations(QAccessible::Label)) {
        Q_UNUSED(relation);
        if (qobject_cast<QLabel*>(label->object()) != nullptr)
            texts.append(label->text(QAccessible::Name));
    }
    return texts;
}

} // namespace

// The tests share one window, built in initTestCase, and Qt Test runs the slots in the order
// declared here. They read the window through the interfaces a screen reader uses, finding each
// control by its object name, so renaming an object breaks its check. Only the last test changes
// the window, by offering other power choices.
class TestAccessibleNames : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test pairs this with the test below by the _data suffix, so the two names must change
    // together.
    void labelled_control_named_by_its_label_data();
    void labelled_control_named_by_its_label();
    void unlabelled_controls_named();
    void output_folder_says_what_it_is();
    void unavailable_when_done_choices_are_disabled();

private:
    // Built only once the application object exists, and destroyed with the test object, before
    // the application that its widgets need.
    std::unique_ptr<EncoderWindow> window;
};

void TestAccessibleNames::initTestCase()
{
    window = std::make_unique<EncoderWindow>();
    // Shown, video settings included, so that hidden widgets cannot hide a missing name.
    window->findChild<QComboBox*>(QStringLiteral("format_combo"))->setCurrentText("mkv");
    window->findChild<QCheckBox*>(QStringLiteral("audio_only_check"))->setChecked(false);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Proves that the choices above took effect. If this fails, Qt Test skips the test functions
    // instead of running them on a window whose video controls are hidden.
    QVERIFY(window->findChild<QWidget*>(QStringLiteral("video_group"))->isVisible());
}

void TestAccessibleNames::labelled_control_named_by_its_label_data()
{
    // Each row pairs a control's object name with its label's text exactly as shown, colon
    // included.
    QTest::addColumn<QString>("object_name");
    QTest::addColumn<QString>("label");

    QTest::newRow("format") << "format_combo"
                            << "Output Format:";
    QTest::newRow("audio codec") << "audio_codec_combo"
                                 << "Audio Codec:";
    QTest::newRow("bit depth") << "bit_depth_combo"
                               << "Bit Depth:";
    QTest::newRow("sample rate") << "sample_rate_combo"
                                 << "Sample Rate:";
    QTest::newRow("audio bitrate") << "audio_bitrate_spin"
                                   << "Audio Bitrate:";
    QTest::newRow("video codec") << "video_codec_combo"
                                 << "Video Codec:";
    QTest::newRow("video bitrate") << "video_bitrate_spin"
                                   << "Video Bitrate:";
    QTest::newRow("width") << "width_spin"
                           << "Width:";
    QTest::newRow("height") << "height_spin"
                            << "Height:";
    QTest::newRow("frame rate") << "fps_combo"
                                << "Frame Rate:";
}

void TestAccessibleNames::labelled_control_named_by_its_label()
{
    QFETCH(QString, object_name);
    QFETCH(QString, label);
    auto* control = window->findChild<QWidget*>(object_name);
    QVERIFY(control);
    // Exactly one character is cut, so "Output Format:" gives "Output Format". Each label in the
    // table therefore has to end in a single colon.
    const QString name = label.chopped(1);

    // The visible label is tied to its control, for every platform's screen reader.
    QCOMPARE(labelled_by(control), QStringList{label});
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // Qt on Linux answers a combo box's name with its current entry and lets the label
    // relation above name it; the name given is what other platforms read.
    if (qobject_cast<QComboBox*>(control) != nullptr) {
        // Only the name set on the widget can be compared here: asking the interface for the name
        // would give the current entry instead of, say, "Output Format". The early return keeps
        // combo boxes from reaching that comparison at the end.
        QCOMPARE(control->accessibleName(), name);
        QCOMPARE(iface->text(QAccessible::Value), qobject_cast<QComboBox*>(control)->currentText());
        return;
    }
#endif
    // Reached by the spin boxes on every platform, and by the combo boxes where the branch above
    // is not compiled in.
    QCOMPARE(iface->text(QAccessible::Name), name);
}

void TestAccessibleNames::unlabelled_controls_named()
{
    // Pairs of object name and the exact name to be read out, including the dots in "Add
    // Folder..." and "Browse...".
    const std::pair<const char*, const char*> expected[] = {
        {"file_list", "Input Files"},
        {"progress_bar", "Progress"},
        {"log_text", "Log"},
        {"audio_only_check", "Audio Only (Extract/Convert)"},
        {"encode_btn", "Start Encoding"},
        {"cancel_btn", "Cancel"},
        {"add_files_btn", "Add Files"},
        {"add_folder_btn", "Add Folder..."},
        {"remove_files_btn", "Remove Selected"},
        {"clear_files_btn", "Clear All"},
        {"output_dir_btn", "Browse..."},
        {"preset_720p_btn", "720p"},
        {"preset_1080p_btn", "1080p"},
        {"preset_4K_btn", "4K"}};
    for (const auto& [object_name, name] : expected) {
        auto* control = window->findChild<QWidget*>(QLatin1String(object_name));
        // The loop has no data rows to name the failing case, so the object name serves as the
        // message. A failed check returns from the function, leaving the later pairs untested.
        QVERIFY2(control, object_name);
        QCOMPARE(QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name),
                 QLatin1String(name));
    }
}

void TestAccessibleNames::output_folder_says_what_it_is()
{
    auto* label = window->findChild<QLabel*>(QStringLiteral("output_dir_label"));
    QVERIFY(label);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(label);
    // No test picks an output folder, so the label still has its starting text. That text alone
    // would not tell a listener what it is about, which is why the description has to say it.
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("(Same as input)"));
    QCOMPARE(iface->text(QAccessible::Description), QStringLiteral("Output Directory"));
}

// The greyed "Suspend" and "Power off" are told as disabled, with the tooltip's reason, and as
// enabled again once the system allows them.
void TestAccessibleNames::unavailable_when_done_choices_are_disabled()
{
    auto* combo = window->findChild<QComboBox*>(QStringLiteral("when_done_combo"));
    // Child 0 of a combo box's interface is its list of entries, which can be read without opening
    // the popup.
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(combo)->child(0);
    QVERIFY(list);
    // The checks below address entries by position, 2 being "Suspend" and 3 the last one, so the
    // count is settled first.
    QCOMPARE(list->childCount(), 4);
    // Reads the states afresh on each call, in list order, so the same lambda serves before and
    // after the choices change.
    const auto disabled = [&] {
        QList<bool> states;
        for (int i = 0; i < list->childCount(); ++i)
            states.append(list->child(i)->state().disabled);
        return states;
    };
    QCOMPARE(disabled(), (QList<bool>{false, false, true, true}));
    QCOMPARE(list->child(2)->text(QAccessible::Name), QStringLiteral("Suspend"));
    QCOMPARE(list->child(2)->text(QAccessible::Description),
             QStringLiteral("The system does not let this session suspend the computer"));
    // Looking an entry up by its interface must lead back to the position it was fetched from.
    QCOMPARE(list->indexOfChild(list->child(3)), 3);

    // The first ability alone is granted: entry 2 becomes enabled while entry 3 stays disabled.
    // The list interface fetched earlier is used again, so it has to follow the change.
    offer_power_choices(*combo, PowerAbilities{true, false});
    QCOMPARE(disabled(), (QList<bool>{false, false, false, true}));
    // The window outlives this test, so the abilities granted above are replaced by default ones.
    offer_power_choices(*combo, PowerAbilities{});
}

// Widgets need a QApplication, which this macro creates before the test object. The moc file is
// included because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestAccessibleNames)
#include "tst_accessible_names.moc"
