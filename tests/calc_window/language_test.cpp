#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QXmlStreamReader>
#include <algorithm>
#include <atomic>
#include <functional>
#include <set>
#include <string>

#include "calc_window/about_box.h"
#include "calc_window/plot_commands.h"
#include "calc_window/window_menu.h"
#include "controls/image_button.h"
#include "controls/popup_list_box.h"
#include "framework/qt/command_ids.h"
#include "framework/qt/dialog_builder.h"
#include "framework/qt/help_viewer.h"
#include "framework/qt/translations.h"
#include "plot_settings/plot_settings_dlg.h"
#include "plot_window/frame/explore_events.h"
#include "plot_window/frame/page_setup_dlg.h"
#include "plot_window/frame/plot_surface_input.h"
#include "plot_window/frame/printer_settings.h"
#include "plot_window/plot_file_io.h"
#include "resources/resource_ids.h"
#include "tests/support/calc_fixture.h"
#include "tests/support/page_gated_plot.h"
#include "tests/support/plot_window_fixture.h"
#include "tests/support/popup_choice.h"

// Run under LANG=de_DE.UTF-8: every text a window of the calculator shows is
// German. The English texts are the catalogue's sources whose translation
// differs; none of them may be seen, nor Qt's own English menu entries.
namespace {

QString Shown(QString text) { return text.remove(u'&').trimmed(); }

struct CCatalogue {
  std::set<QString> english;
  // Sources with %1 and the like, as patterns of what they show.
  std::vector<QRegularExpression> englishPatterns;
  int unfinished = 0;
  int messages = 0;
};

CCatalogue ReadCatalogue() {
  CCatalogue catalogue;
  QFile file(QStringLiteral(ORVANTIS_GERMAN_TS));
  if (!file.open(QIODevice::ReadOnly)) return catalogue;
  QXmlStreamReader xml(&file);
  QString source;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (xml.name() == u"source") source = xml.readElementText();
    if (xml.name() == u"translation") {
      ++catalogue.messages;
      const bool unfinished = xml.attributes().value(QStringLiteral("type")) == QStringLiteral("unfinished");
      const QString translation = xml.readElementText();
      if (unfinished || translation.isEmpty()) ++catalogue.unfinished;
      if (Shown(translation) == Shown(source)) continue;
      catalogue.english.insert(Shown(source));
      if (source.contains(u'%')) {
        QStringList pieces = Shown(source).split(QRegularExpression(QStringLiteral("%\\d")));
        for (QString& piece : pieces) piece = QRegularExpression::escape(piece);
        catalogue.englishPatterns.emplace_back(QRegularExpression::anchoredPattern(pieces.join(QStringLiteral(".+"))));
      }
    }
  }
  return catalogue;
}

// Qt's own entries of an edit field's context menu, in English.
const std::set<QString> kQtEnglish{"Undo", "Redo", "Cut", "Copy", "Paste", "Delete", "Select All"};

// Every text the widget and its children show or tell a screen reader.
void Collect(const QWidget& root, std::vector<QString>& texts) {
  std::vector<const QWidget*> widgets{&root};
  for (const QWidget* child : root.findChildren<QWidget*>()) widgets.push_back(child);
  for (const QWidget* widget : widgets) {
    texts.push_back(widget->windowTitle());
    texts.push_back(widget->accessibleName());
    texts.push_back(widget->toolTip());
    if (const auto* label = qobject_cast<const QLabel*>(widget)) texts.push_back(label->text());
    if (const auto* group = qobject_cast<const QGroupBox*>(widget)) texts.push_back(group->title());
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) texts.push_back(edit->text());
    // A picture button's text is only its mnemonic; its name is what it tells.
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget);
        button && !qobject_cast<const CImageButton*>(widget)) {
      texts.push_back(button->text());
    }
    if (const auto* list = qobject_cast<const QListWidget*>(widget)) {
      for (int row = 0; row < list->count(); ++row) texts.push_back(list->item(row)->text());
    }
    for (const QAction* action : widget->actions()) texts.push_back(action->text());
    if (const auto* files = qobject_cast<const QFileDialog*>(widget)) {
      for (const QString& filter : files->nameFilters()) texts.push_back(filter);
    }
  }
}

class German : public CalcFixture {
 protected:
  static void SetUpTestSuite() { LoadTranslations(*qApp); }

  void SetUp() override {
    CalcFixture::SetUp();
    Start();
  }

  void ExpectGerman(const QWidget& window, const char* name) {
    std::vector<QString> texts;
    Collect(window, texts);
    ExpectGerman(texts, name);
  }
  void ExpectGerman(const std::vector<QString>& texts, const char* name) {
    for (const QString& text : texts) {
      const QString shown = Shown(text);
      const bool pattern = std::ranges::any_of(m_catalogue.englishPatterns, [&shown](const QRegularExpression& re) {
        return re.match(shown).hasMatch();
      });
      EXPECT_FALSE(m_catalogue.english.contains(shown) || kQtEnglish.contains(shown) || pattern)
          << name << " shows \"" << text.toStdString() << "\"";
    }
  }

  const CCatalogue m_catalogue = ReadCatalogue();
};

TEST_F(German, TheCatalogueIsCompleteAndLoaded) {
  ASSERT_GT(m_catalogue.messages, 0) << ORVANTIS_GERMAN_TS;
  EXPECT_EQ(m_catalogue.unfinished, 0);
  EXPECT_EQ(QLocale().language(), QLocale::German) << "LANG=de_DE.UTF-8 must reach the program";
  EXPECT_EQ(QCoreApplication::translate("CStringTable", "Copy"), QStringLiteral("Kopieren"));
  EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Copy"), QStringLiteral("&Kopieren")) << "Qt's catalogue";
}

TEST_F(German, TheCalculatorItsPopupsAndMessagesAreGerman) {
  ExpectGerman(*m_pDlg, "the calculator");
  for (const int opener : {IDC_FUNC, IDC_EDIT, IDC_RADIX}) {
    CPopupListBox* list = OpenList(*m_pDlg, opener);
    ASSERT_NE(list, nullptr);
    ExpectGerman(*list->window(), "a popup");
    QTest::keyClick(list, Qt::Key_Escape);
    Pump();
  }
  Evaluate(QStringLiteral("1/0"));
  EXPECT_EQ(Result()->text(), QStringLiteral("Division durch null"));
  Evaluate(QStringLiteral("2+"));
  ExpectGerman(*m_pDlg, "a parse error");
  ExpectGerman(m_pDlg->GetWindowMenu()->GetMenu(), "the window menu");
  const std::unique_ptr<QMenu> context(Input()->createStandardContextMenu());
  ExpectGerman(*context, "an edit field's context menu");
}

TEST_F(German, NumbersKeepTheirPoint) {
  Evaluate(QStringLiteral("1.5*3"));
  EXPECT_EQ(Result()->text(), QStringLiteral("4.5"));
}

TEST_F(German, TheProgramAreaAndItsVariables) {
  m_pDlg->OnCmdMsg(IDC_PROGRAM);
  Evaluate(QStringLiteral("a=2"));
  m_pDlg->OnCmdMsg(IDC_VARS);
  ExpectGerman(*m_pDlg, "the program area");
  EXPECT_TRUE(
      qobject_cast<QPlainTextEdit*>(m_pDlg->GetDlgItem(IDC_PROGRAM_TEXT))->toPlainText().contains(u"Variablen"));
}

TEST_F(German, TheAboutBoxAndHelpAreGerman) {
  CAboutDlg box(0x00FF00, 0x000000);
  ExpectGerman(box, "the About box");
  m_pApp->WinHelp(0, HelpCommand::Contents);
  ASSERT_NE(m_pApp->GetHelpViewer(), nullptr);
  ExpectGerman(*m_pApp->GetHelpViewer(), "the help window");
}

TEST_F(German, PlotterSettingsInBothModesAndThePlotWindowAreGerman) {
  bool seen = false;
  QTimer::singleShot(0, [&] {
    auto* settings = qobject_cast<CPlotSettingsDlg*>(QApplication::activeModalWidget());
    if (settings == nullptr) return;
    seen = true;
    ExpectGerman(*settings, "Plotter Settings");
    qobject_cast<QCheckBox*>(FindDlgItem(*settings, IDC_POLAR))->click();
    ExpectGerman(*settings, "Plotter Settings, polar");
    qobject_cast<QCheckBox*>(FindDlgItem(*settings, IDC_POLAR))->click();
    qobject_cast<QAbstractButton*>(FindDlgItem(*settings, IDOK))->click();
  });
  Input()->setText(QStringLiteral("y=x"));
  m_pDlg->GetPlotCommands()->Plot();
  ASSERT_TRUE(seen);
  ASSERT_TRUE(WaitFor([] { return FindSurface() != nullptr && FindSurface()->isVisible(); }));
  ExpectGerman(*FindSurface(), "the plot window");
  // With a plot window open, G opens the plot menu.
  CPopupListBox* list = OpenList(*m_pDlg, IDC_GRAPH);
  ASSERT_NE(list, nullptr);
  ExpectGerman(*list->window(), "the plot menu");
  QTest::keyClick(list, Qt::Key_Escape);
  Pump();
  m_pDlg->GetPlotCommands()->ClosePlotWindow();
}

// The data's reasons are translated where the window shows them, numbers filled in.
TEST_F(German, APlotFileThatDoesNotOpenSaysWhyInGerman) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("missing.orvplot"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QByteArray("\x01\x00\x00\x00", 4));
  file.close();
  QString message;
  EXPECT_FALSE(ReadPlotFile(path, message));
  EXPECT_EQ(
      message,
      QStringLiteral("Das Diagramm \"%1\" kann nicht geöffnet werden.\nKurve 1 ist beschädigt: Sie fehlt.").arg(path));
  ExpectGerman({message}, "a plot file's error");
}

// The plot window's own windows, each opened as the user opens it in a
// window of its own and walked while it is there. The curve's page waits at
// its gate, so that the preview's and the print's progress stay open.
struct CPlotWindowCase {
  const char* name;
  std::function<void(CPlotWindowFixture&, CPlotSurface&)> open;
  std::function<QWidget*(CPlotSurface&)> find;
};

QMenu* ShownMenu(CPlotSurface& surface) {
  for (QMenu* menu : surface.findChildren<QMenu*>()) {
    if (menu->isVisible()) return menu;
  }
  return nullptr;
}

QWidget* FileDialog(CPlotSurface& surface) { return surface.GetInput().GetFileDialog(); }

void Command(CPlotWindowFixture& f, int nID) { f.handle->PostMessage(WM_COMMAND, static_cast<std::uintptr_t>(nID)); }

TEST_F(German, ThePlotWindowsMenuPrintWindowsAndPageSetupAreGerman) {
  QTemporaryDir dir;
  CPrinterSettings pdf;
  pdf.outputFormat = QPrinter::PdfFormat;
  pdf.strOutputFile = dir.filePath(QStringLiteral("printed.pdf"));
  AppPrinterStore().Set(pdf);
  const std::vector<CPlotWindowCase> windows{
      {"the plot's context menu",
       [](CPlotWindowFixture&, CPlotSurface& surface) {
         const QPoint centre = surface.rect().center();
         QContextMenuEvent event(QContextMenuEvent::Keyboard, centre, surface.mapToGlobal(centre));
         QApplication::sendEvent(&surface, &event);
       },
       ShownMenu},
      {"Page Setup", [](CPlotWindowFixture& f, CPlotSurface&) { Command(f, ID_FILE_PRINT_SETUP); },
       [](CPlotSurface& surface) -> QWidget* { return qobject_cast<CPageSetupDlg*>(surface.GetPrintDialog()); }},
      {"Save Plot", [](CPlotWindowFixture& f, CPlotSurface&) { Command(f, ID_PLOT_SAVE); }, FileDialog},
      {"Open Plot", [](CPlotWindowFixture& f, CPlotSurface&) { Command(f, ID_PLOT_OPEN); }, FileDialog},
      {"Export Plot", [](CPlotWindowFixture& f, CPlotSurface&) { Command(f, ID_PLOT_EXPORT); }, FileDialog},
      {"the preview's tool bar", [](CPlotWindowFixture& f, CPlotSurface&) { Command(f, ID_FILE_PRINT_PREVIEW); },
       [](CPlotSurface& surface) -> QWidget* { return surface.IsPreviewShown() ? surface.GetPreviewBar() : nullptr; }},
      {"the preview's progress", [](CPlotWindowFixture& f, CPlotSurface&) { Command(f, ID_FILE_PRINT_PREVIEW); },
       [](CPlotSurface& surface) -> QWidget* { return surface.GetPrintProgress(); }},
      {"the print's progress",
       [](CPlotWindowFixture& f, CPlotSurface& surface) {
         Command(f, ID_FILE_PRINT);
         ASSERT_TRUE(WaitFor([&surface] { return qobject_cast<QPrintDialog*>(surface.GetPrintDialog()) != nullptr; }));
         surface.GetPrintDialog()->accept();
       },
       [](CPlotSurface& surface) -> QWidget* { return surface.GetPrintProgress(); }},
  };
  for (const CPlotWindowCase& window : windows) {
    std::atomic<int> pagePoints = 0;
    auto owned = std::make_unique<CPageGatedPlot>(pagePoints);
    CPageGatedPlot* gated = owned.get();
    CPlotWindowFixture f;
    ASSERT_NE(f.Open(std::move(owned)), nullptr) << window.name;
    ASSERT_TRUE(f.WaitShown()) << window.name;
    CPlotSurface& surface = *FindSurface();
    window.open(f, surface);
    QWidget* shown = nullptr;
    EXPECT_TRUE(WaitFor([&] { return (shown = window.find(surface)) != nullptr; })) << window.name;
    if (shown != nullptr) ExpectGerman(*shown, window.name);
    if (auto* dialog = qobject_cast<QDialog*>(surface.GetPrintDialog())) dialog->reject();
    if (QMenu* menu = ShownMenu(surface)) menu->close();
    if (QFileDialog* files = surface.GetInput().GetFileDialog()) files->reject();
    gated->Open();
    f.Close();
  }
}

}  // namespace
