#include "tools/hh/help_window.h"

#include <QAction>
#include <QLineEdit>
#include <QSplitter>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include "platform/platform.h"
#include "platform/qt/text_browser_view.h"
#include "text/u16.h"

namespace tavrin::hh {

namespace {

constexpr int kLocalRole = Qt::UserRole;

QString Q(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

const Topic* FirstPage(const std::vector<Topic>& topics) {
  for (const Topic& topic : topics) {
    if (!topic.local.empty()) return &topic;
    if (const Topic* inside = FirstPage(topic.children)) return inside;
  }
  return nullptr;
}

}  // namespace

HelpWindow::HelpWindow(std::unique_ptr<platform::HelpFiles> files, std::string file,
                       std::vector<Topic> topics)
    : files_(std::move(files)),
      source_(*files_),
      file_(std::move(file)),
      topics_(std::move(topics)) {
  setObjectName(QStringLiteral("hh"));
  const Topic* first = FirstPage(topics_);
  setWindowTitle(first ? Q(first->title) : Q(file_));

  auto* toolbar = addToolBar(QStringLiteral("Navigation"));
  toolbar->setMovable(false);
  back_ = toolbar->addAction(QStringLiteral("Back"));
  back_->setShortcut(QKeySequence::Back);
  forward_ = toolbar->addAction(QStringLiteral("Forward"));
  forward_->setShortcut(QKeySequence::Forward);

  auto* side = new QWidget;
  auto* sideLayout = new QVBoxLayout(side);
  sideLayout->setContentsMargins(0, 0, 0, 0);
  search_ = new QLineEdit;
  search_->setObjectName(QStringLiteral("search"));
  search_->setPlaceholderText(QStringLiteral("Tìm"));
  search_->setClearButtonEnabled(true);
  tree_ = new QTreeWidget;
  tree_->setObjectName(QStringLiteral("contents"));
  tree_->setHeaderHidden(true);
  sideLayout->addWidget(search_);
  sideLayout->addWidget(tree_);

  auto* splitter = new QSplitter;
  splitter->addWidget(side);
  view_ = new platform::qt::TextBrowserView(source_, splitter);
  view_->setObjectName(QStringLiteral("page"));
  splitter->addWidget(view_);
  splitter->setStretchFactor(1, 1);
  splitter->setSizes({220, 580});
  setCentralWidget(splitter);
  resize(800, 600);

  connect(back_, &QAction::triggered, this, [this] { view_->back(); });
  connect(forward_, &QAction::triggered, this, [this] { view_->forward(); });
  connect(search_, &QLineEdit::textChanged, this, &HelpWindow::filter);
  connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    if (item == nullptr) return;
    const QString local = item->data(0, kLocalRole).toString();
    if (!local.isEmpty()) view_->navigate(TopicAddress(file_, local.toStdString()));
  });
  filter(QString());
}

HelpWindow::~HelpWindow() = default;

void HelpWindow::showPage(std::string_view local) {
  if (local.empty()) {
    const Topic* first = FirstPage(topics_);
    if (first == nullptr) return;
    local = first->local;
  }
  const std::string address = TopicAddress(file_, local);
  // The page opened is marked in the contents, as a click there would have marked it.
  for (QTreeWidgetItemIterator it(tree_); *it != nullptr; ++it) {
    const QString itemLocal = (*it)->data(0, kLocalRole).toString();
    if (!itemLocal.isEmpty() && TopicAddress(file_, itemLocal.toStdString()) == address) {
      const QSignalBlocker blocker(tree_);
      tree_->setCurrentItem(*it);
      break;
    }
  }
  view_->navigate(address);
}

void HelpWindow::fillTree(const std::vector<Topic>& topics, QTreeWidgetItem* parent) {
  for (const Topic& topic : topics) {
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree_);
    item->setText(0, Q(topic.title));
    item->setData(0, kLocalRole, Q(topic.local));
    fillTree(topic.children, item);
  }
}

void HelpWindow::filter(const QString& query) {
  // Refilling must not open the page of whichever item happens to become current.
  const QSignalBlocker blocker(tree_);
  tree_->clear();
  fillTree(FilterTopics(topics_, query.toStdString()), nullptr);
  tree_->expandAll();
}

std::unique_ptr<HelpWindow> OpenHelpWindow(std::string_view argument,
                                           const std::filesystem::path& currentDirectory,
                                           const std::filesystem::path& programDirectory,
                                           platform::Messages& messages) {
  const std::optional<OpenRequest> request = ParseOpenArgument(argument);
  const std::filesystem::path path =
      request ? currentDirectory / std::filesystem::path(request->file) : currentDirectory;
  std::error_code error;
  const bool isFile = request && std::filesystem::is_regular_file(path, error);
  // The folder of the file opened is where its links to the suite's other files lead.
  auto files = std::make_unique<platform::HelpFiles>(path.parent_path(), programDirectory);
  const std::string name = path.filename().string();
  std::optional<std::vector<Topic>> topics;
  if (isFile) topics = ReadTopics(*files, name);
  if (!topics) {
    const std::string shown = request ? request->file : std::string(argument);
    messages.show(text::FromUtf8("Cannot open the help file \"" + shown + "\"."), u"hh",
                  platform::Buttons::Ok, platform::Icon::Critical);
    return nullptr;
  }
  auto window = std::make_unique<HelpWindow>(std::move(files), name, std::move(*topics));
  window->showPage(request->page);
  return window;
}

}  // namespace tavrin::hh
