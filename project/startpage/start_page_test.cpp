/*
 * Runs the start-page host against a fake container, control and training server and checks what
 * reaches each of them. The fixture hands the container to the page through SetStartPageContainer;
 * the page then creates its window there, gets the fake control from it and fills that control,
 * whose fields the tests read back as narrow text. Feeds and their interval pass through the
 * settings, while message boxes, callback reasons and server calls are recorded in lists that
 * SetUp or a new fixture starts empty. Two groups need no fixture: the places of the interface
 * operations, and the escaping and support address.
 */
#include "project/startpage/start_page.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/com/bstr.h"
#include "platform/com/class_registry.h"
#include "platform/com/text.h"
#include "platform/settings/registry.h"
#include "platform/settings/settings.h"
#include "platform/ui/message_box.h"
#include "project/facade/facade_test_support.h"

namespace pl::facade {
namespace {

using pl::com::ComObject;
using pl::com::DispatchWithoutTypeInfo;
using testing::FacadeTest;

// Lets the expectations compare plain std::string values instead of wide, length-prefixed ones.
std::string Narrow(BSTR text) { return pl::com::WideToNarrow(pl::com::BstrView(text)); }

// The place of a virtual operation in its interface's table, counted from 0
// (QueryInterface), from the Itanium C++ ABI's form of a pointer to a
// virtual member: one more than the entry's byte offset.
template <typename Method>
std::size_t TablePlace(Method method) {
  // Mirrors the two words of such a pointer: the function part, then the adjustment of the object
  // pointer, which is not needed here.
  struct {
    std::uintptr_t offset_plus_one;
    std::ptrdiff_t adjustment;
  } form;
  // Stops the build where member pointers have another size, as the copy below would then read the
  // wrong bytes.
  static_assert(sizeof(Method) == sizeof(form));
  std::memcpy(&form, &method, sizeof form);
  // With 8-byte pointers, the entry at place 7 has the offset 56 and is stored as 57: (57 - 1) / 8
  // gives 7.
  return (form.offset_plus_one - 1) / sizeof(void*);
}

// Controls and servers are called by place: after the three operations of
// IUnknown and the four of IDispatch.
TEST(StartPageInterfacesTest, OperationsSitAtTheirFixedPlaces) {
  // Places 0 to 2 belong to IUnknown and 3 to 6 to IDispatch, so an interface's own first
  // operation is at 7.
  constexpr std::size_t kFirst = 7;
  EXPECT_EQ(TablePlace(&IUXQStartPage::SetProductName), kFirst);
  EXPECT_EQ(TablePlace(&IUXQStartPage::SetRssFeedsXml), kFirst + 1);
  EXPECT_EQ(TablePlace(&IUXQStartPage::SetProjectLinksXml), kFirst + 2);
  EXPECT_EQ(TablePlace(&IUXQStartPage::SetGetStartedXml), kFirst + 3);
  // Place kFirst + 4 belongs to FifthOperation; without that declaration both sink operations
  // would move up by one and the wrong ones would be called.
  EXPECT_EQ(TablePlace(&IUXQStartPage::RegisterEventSink), kFirst + 5);
  EXPECT_EQ(TablePlace(&IUXQStartPage::UnregisterEventSink), kFirst + 6);
  EXPECT_EQ(TablePlace(&IVQSTrainingDoc::ShowTraining), kFirst);
  EXPECT_EQ(TablePlace(&IVQSTrainingDoc::ShowSupport), kFirst + 1);
  // Four declared but unused operations lie between ShowSupport and this one, which keeps it the
  // seventh.
  EXPECT_EQ(TablePlace(&IVQSTrainingDoc::ShowDocumentation), kFirst + 6);
  // The events derive from IUnknown directly, without IDispatch, so their first place is 3.
  EXPECT_EQ(TablePlace(&IUXQStartPageEvents::OpenUXQProject), 3u);
  EXPECT_EQ(TablePlace(&IUXQStartPageEvents::InvokeGetStartedLink), 4u);
  EXPECT_EQ(TablePlace(&IUXQStartPageEvents::SaveRssFeed), 5u);
}

// Keeps the last text given to each setter. The fixture holds a reference of its own, so the
// fields can still be read after the page has closed.
class FakeControl : public ComObject<DispatchWithoutTypeInfo<IUXQStartPage>> {
 public:
  HRESULT SetProductName(BSTR product) override { return Keep(product_, product); }
  HRESULT SetRssFeedsXml(BSTR xml) override { return Keep(feeds_, xml); }
  HRESULT SetProjectLinksXml(BSTR xml) override { return Keep(projects_, xml); }
  HRESULT SetGetStartedXml(BSTR xml) override { return Keep(get_started_, xml); }
  HRESULT RegisterEventSink(IUXQStartPageEvents* sink) override {
    // A refused sink is not kept, as a control that answers with a failure will send no events.
    if (SUCCEEDED(register_answer_)) sink_ = sink;
    return register_answer_;
  }
  HRESULT UnregisterEventSink(IUXQStartPageEvents* sink) override {
    // Only the registered sink is cleared, so a page that withdraws another pointer leaves sink_
    // set and the test sees it.
    if (sink == sink_) sink_ = nullptr;
    ++unregistered_;
    return S_OK;
  }

  std::string product_, feeds_, projects_, get_started_;
  IUXQStartPageEvents* sink_ = nullptr;
  HRESULT register_answer_ = S_OK;
  int unregistered_ = 0;

 private:
  // Copies the text, because the caller frees its BSTR once the setter returns.
  static HRESULT Keep(std::string& to, BSTR text) {
    to = Narrow(text);
    return S_OK;
  }
};

// Stands in for the window services with fixed answers: the host window measures 300x200, any
// other window 640x480, so a size taken from the wrong window shows up.
class FakeContainer : public StartPageContainer {
 public:
  int AtlAxWinInit() override { return 1; }
  bool GetClientSize(HWND window, int& width, int& height) override {
    width = window == host() ? 300 : 640;
    height = window == host() ? 200 : 480;
    return true;
  }
  HWND CreateHostWindow(const char* window_class, const char* text, DWORD ex_style, DWORD style, int, int, int width,
                        int height, HWND parent) override {
    // Puts the arguments into one line for a single comparison. It is written before the failure
    // is decided, so a refused window is recorded too.
    created_ = std::string(window_class) + "|" + text + "|" + std::to_string(ex_style) + "|" +
               std::to_string(style) + "|" + std::to_string(width) + "x" + std::to_string(height) + "|" +
               (parent == Parent() ? "parent" : "other");
    return fail_window_ ? nullptr : host();
  }
  HRESULT AtlAxGetControl(HWND, IUnknown** control) override {
    // The caller receives a reference of its own, which the page gives back in Close; without this
    // the fixture's reference would be used up.
    control_->AddRef();
    *control = control_;
    return S_OK;
  }
  bool GetWindowStyles(HWND, DWORD& style, DWORD& ex_style, bool& has_menu) override {
    // A child style together with a menu: the page has to drop the menu itself before it asks for
    // the outer size.
    style = 0x40000000;
    ex_style = 0x200;
    has_menu = true;
    return true;
  }
  void AdjustWindowSize(int& width, int& height, DWORD, bool menu, DWORD) override {
    // A border of 4 each way and 20 more for a menu, so 300x150 becomes 304x154, or 304x174 if the
    // menu were wrongly counted.
    width += 4;
    height += 4 + (menu ? 20 : 0);
  }
  void SetWindowSize(HWND, int width, int height) override { sized_ = std::to_string(width) + "x" + std::to_string(height); }
  // One number tells how often and what: the host counts 1 and any other window 100, so 1 means
  // exactly the host, once.
  void DestroyWindow(HWND window) override { destroyed_ += window == host() ? 1 : 100; }

  // The handles are addresses of members, used only for comparison and never followed. The
  // parent's is static, so that tests can name it without a container.
  static HWND Parent() { return reinterpret_cast<HWND>(&parent_tag_); }
  HWND host() { return reinterpret_cast<HWND>(&host_tag_); }

  FakeControl* control_ = nullptr;
  std::string created_;
  std::string sized_;
  bool fail_window_ = false;
  int destroyed_ = 0;

 private:
  static inline char parent_tag_ = 0;
  char host_tag_ = 0;
};

// The training server's calls, recorded.
std::vector<std::string>& TrainingCalls() {
  // Kept in a function because the server is created by MakeTraining, which has no access to the
  // fixture; SetUp clears the list.
  static std::vector<std::string> calls;
  return calls;
}

// Its operations answer 5 or 7, codes that nothing else here returns, so a test can tell that the
// page passes on the server's own answer.
class FakeTraining : public ComObject<DispatchWithoutTypeInfo<IVQSTrainingDoc>> {
 public:
  HRESULT ShowTraining(BSTR product, BSTR version) override { return Record("training", {product, version}); }
  HRESULT ShowSupport(BSTR product, BSTR version) override { return Record("support", {product, version}); }
  HRESULT ShowDocumentation(BSTR product, BSTR title, BSTR topic, BSTR version, const wchar_t* build) override {
    Record("documentation", {product, title, topic, version});
    // The build is a const wchar_t*, not a BSTR, so it cannot go into Record's list and is added
    // to the call just recorded.
    TrainingCalls().back() += "|" + pl::com::WideToNarrow(build);
    return 7;
  }

 private:
  static HRESULT Record(const char* what, std::initializer_list<BSTR> texts) {
    std::string call = what;
    for (BSTR text : texts) call += "|" + Narrow(text);
    TrainingCalls().push_back(call);
    return 5;
  }
};

// The factory given to RegisterClass. QueryInterface adds the caller's reference and Release drops
// the one from creation, so the caller holds the only one, and a refused interface leaves no
// object behind.
HRESULT MakeTraining(REFIID iid, void** object) {
  auto* server = new FakeTraining;
  const HRESULT answer = server->QueryInterface(iid, object);
  server->Release();
  return answer;
}

// The page's callback is a plain function pointer without a context argument, so the reasons have
// to go to a static list.
std::vector<enumPlStartPgCallbackReason>& Reasons() {
  static std::vector<enumPlStartPgCallbackReason> reasons;
  return reasons;
}
void RecordReason(enumPlStartPgCallbackReason reason) { Reasons().push_back(reason); }

// The full key below the user's root, the same one that SaveRssFeed deletes and
// WriteRSSFeedSourceXml lists.
const std::string kTabs = std::string(pl::settings::kProductKey) + "\\Settings\\StartPage\\Tabs";

// Each test gets its own control and container. Pages are locals of the test bodies, so they have
// closed before TearDown withdraws the container.
class StartPageTest : public FacadeTest {
 protected:
  void SetUp() override {
    FacadeTest::SetUp();
    control_ = new FakeControl;
    container_.control_ = control_;
    SetStartPageContainer(&container_);
    Reasons().clear();
    TrainingCalls().clear();
    // The sink captures this fixture, so the earlier one is kept and put back in TearDown, before
    // the fixture is gone.
    previous_sink_ = pl::ui::SetMessageBoxSink([this](const pl::ui::MessageBoxRecord& box) { boxes_.push_back(box); });
  }
  void TearDown() override {
    SetStartPageContainer(nullptr);
    pl::ui::SetMessageBoxSink(previous_sink_);
    // Drops the fixture's own reference, the last one once the pages have closed.
    control_->Release();
    FacadeTest::TearDown();
  }

  // The default rate is the hour in milliseconds as "%f" prints it, with six decimals.
  static std::string Feed(const std::string& title, const std::string& address, const char* rate = "3600000.000000") {
    return "<RSSFeed><Title>" + title + "</Title><FeedUri>" + address + "</FeedUri><FeedUpdateFrequency>" + rate +
           "</FeedUpdateFrequency></RSSFeed>";
  }
  static std::string Feeds(const std::string& items) {
    return "<?xml version=\"1.0\"?><RSSFeeds>" + items + "</RSSFeeds>";
  }
  // The feed that stands first in every list, whatever the settings hold.
  const std::string product_news_ = Feed("Product News", "http://www.velorax.com/rss/quorvane.xml");

  FakeContainer container_;
  FakeControl* control_ = nullptr;
  std::vector<pl::ui::MessageBoxRecord> boxes_;
  pl::ui::BoxSink previous_sink_;
};

// One pass through the life of a page: load, the documents, a resize and two closes. The page is
// built without any feed settings, so the default feeds appear.
TEST_F(StartPageTest, FillsTheControlWithItsDocuments) {
  CUXQStartPageImp page(FakeContainer::Parent(), "Velora Kestavel");
  ASSERT_EQ(page.LoadControl("Quorvane.StartPage"), S_OK);
  // 512 is the extended style 0x200, and 1342185472 is 0x50002000, the child and visible bits with
  // 0x2000. The size is that of the parent's client area.
  EXPECT_EQ(container_.created_, "AtlAxWin|Quorvane.StartPage|512|1342185472|640x480|parent");
  EXPECT_EQ(control_->sink_, static_cast<IUXQStartPageEvents*>(&page));
  EXPECT_EQ(control_->product_, "Velora Kestavel");
  // Tags 1 and 2 are the ones OpenUXQProject turns into the new and open project reasons.
  EXPECT_EQ(control_->projects_,
            "<?xml version=\"1.0\"?><File><Links>"
            "<LinkItem><Text>New Project</Text><Tag>1</Tag><ClickAction>CallBack</ClickAction></LinkItem>"
            "<LinkItem><Text>Open Project</Text><Tag>2</Tag><ClickAction>CallBack</ClickAction></LinkItem>"
            "</Links></File>");
  // Each "&" and "'" is escaped exactly once; a second pass would give "&amp;amp;".
  const std::string uri =
      "http://support.velorax.com/AllFrameFile.asp?/supportpublicasp/ProductPublic.asp?id1=2508&amp;id2=&apos;&apos;"
      "&amp;id3=all";
  // The action tells what the tag holds: an address for OpenHyperLink, the number for
  // InvokeGetStartedLink for CallBack.
  const auto link = [](const std::string& text, const std::string& tag, const std::string& action) {
    return "<LinkItem><Text>" + text + "</Text><Tag>" + tag + "</Tag><ClickAction>" + action +
           "</ClickAction></LinkItem>";
  };
  EXPECT_EQ(control_->get_started_,
            "<?xml version=\"1.0\"?><GetStarted><Title>Get Started</Title><Links>" +
                link("Tutorials", uri, "OpenHyperLink") + link("What's New?", "1", "CallBack") +
                link("Training", "2", "CallBack") + link("Support", "3", "CallBack") +
                link("Documentations", "4", "CallBack") + link("Patches and Updates", uri, "OpenHyperLink") +
                "</Links></GetStarted>");
  // Without "Tabs": the product news and the general news.
  EXPECT_EQ(control_->feeds_, Feeds(product_news_ + Feed("My News", "http://www.velorax.com/rss/news.xml")));

  // -1 keeps the host's width of 300 and 150 replaces its height of 200; the border then makes
  // 304x154.
  EXPECT_EQ(page.ResizeHost(-1, 150), S_OK);
  EXPECT_EQ(container_.sized_, "304x154");  // a child window has no menu
  EXPECT_EQ(page.Close(), S_OK);
  // Close has withdrawn the sink, so the control no longer points at the page.
  EXPECT_EQ(control_->sink_, nullptr);
  EXPECT_EQ(container_.destroyed_, 1);
  EXPECT_EQ(page.Close(), S_OK);  // nothing more to close
  EXPECT_EQ(container_.destroyed_, 1);
}

TEST_F(StartPageTest, NewsFeedsFromTheSettings) {
  // Differs from "Product News" only in case, so the entry is skipped along with its address. The
  // key is not empty, though, so "My News" is left out as well and one feed remains.
  ASSERT_TRUE(pl::settings::SetText(pl::settings::Root::kCurrentUser, kTabs, "product news", "http://x/own").ok());
  CUXQStartPageImp only_product(FakeContainer::Parent(), "P");
  ASSERT_EQ(only_product.LoadControl("C"), S_OK);
  EXPECT_EQ(control_->feeds_, Feeds(product_news_));
  only_product.Close();

  // The title and address hold "&", "<" and ">", which must arrive escaped in the document. The
  // "product news" value is still there and is skipped again.
  ASSERT_TRUE(pl::settings::SetText(pl::settings::Root::kCurrentUser, kTabs, "Plant & Process <News>",
                                    "http://feeds/a?x=1&y=2").ok());
  // The interval counts only while DownloadContents is not 0, so both settings are needed for
  // 60000 to replace the hour.
  ASSERT_TRUE(pl::settings::SetNumber(pl::settings::Root::kCurrentUser,
                                      std::string(pl::settings::kProductKey) + "\\Settings\\StartPage",
                                      "DownloadContents", 1).ok());
  ASSERT_TRUE(pl::settings::SetText(pl::settings::Root::kCurrentUser,
                                    std::string(pl::settings::kProductKey) + "\\Settings\\StartPage",
                                    "DownloadContentsInterval", "60000").ok());
  CUXQStartPageImp page(FakeContainer::Parent(), "P");
  ASSERT_EQ(page.LoadControl("C"), S_OK);
  // The interval applies to all feeds of the list, the built-in one included.
  EXPECT_EQ(control_->feeds_,
            Feeds(Feed("Product News", "http://www.velorax.com/rss/quorvane.xml", "60000.000000") +
                  Feed("Plant &amp; Process &lt;News&gt;", "http://feeds/a?x=1&amp;y=2", "60000.000000")));
}

TEST_F(StartPageTest, OnlyAPositiveFeedIntervalReplacesTheHour) {
  const std::string key = std::string(pl::settings::kProductKey) + "\\Settings\\StartPage";
  ASSERT_TRUE(pl::settings::SetNumber(pl::settings::Root::kCurrentUser, key, "DownloadContents", 1).ok());
  // Blanks around a number are accepted. Refused are a sign or zero that gives no positive count,
  // text, nothing at all, letters left after the digits, and a number too large for a long.
  const struct {
    const char* setting;
    double rate;
  } cases[] = {{"60000", 60000},   {" 1500 ", 1500}, {"-5", 3600000},   {"0", 3600000},
               {"abc", 3600000},   {"", 3600000},    {"12abc", 3600000}, {"99999999999999999999", 3600000}};
  for (const auto& c : cases) {
    ASSERT_TRUE(pl::settings::SetText(pl::settings::Root::kCurrentUser, key, "DownloadContentsInterval", c.setting).ok());
    // A page that was never loaded will do, because the rate comes from the settings alone. Exact
    // comparison of the doubles holds, as these whole numbers are represented exactly.
    EXPECT_EQ(CUXQStartPageImp(FakeContainer::Parent(), "P").GetRSSFeedRate(), c.rate) << '"' << c.setting << '"';
  }
}

// The event is called directly on a page without a control, since saving touches only the
// settings.
TEST_F(StartPageTest, SavingAFeedKeepsOnlyThatOne) {
  CUXQStartPageImp page(FakeContainer::Parent(), "P");
  const pl::com::UniqueBstr first_title(L"First");
  const pl::com::UniqueBstr first_address(L"http://first");
  const pl::com::UniqueBstr second_title(L"Second");
  const pl::com::UniqueBstr second_address(L"http://second");
  EXPECT_EQ(page.SaveRssFeed(first_title.Get(), first_address.Get()), S_OK);
  EXPECT_EQ(page.SaveRssFeed(second_title.Get(), second_address.Get()), S_OK);
  const auto values = pl::settings::ListValues(pl::settings::Root::kCurrentUser, kTabs);
  ASSERT_TRUE(values.ok());
  // The second title differs from the first, so the single value left proves that the key was
  // emptied before the write.
  EXPECT_EQ(*values, (std::vector<pl::settings::Value>{pl::settings::Value::Text("Second", "http://second")}));
}

TEST_F(StartPageTest, ProjectRequestsGoToTheCallback) {
  CUXQStartPageImp page(FakeContainer::Parent(), "P");
  // Without a callback the request is dropped, but still answered with S_OK.
  EXPECT_EQ(page.OpenUXQProject(1), S_OK);  // no callback yet
  page.SetCallback(RecordReason);
  // 4 and 0 lie just outside the accepted range: they are answered with S_OK too, yet add no
  // reason to the list below.
  for (long tag : {1, 2, 3, 4, 0}) EXPECT_EQ(page.OpenUXQProject(tag), S_OK);
  EXPECT_EQ(Reasons(), (std::vector<enumPlStartPgCallbackReason>{PL_STARTPG_NEW_PROJECT, PL_STARTPG_OPEN_PROJECT,
                                                                  PL_STARTPG_WHATS_NEW}));
  void* found = nullptr;
  EXPECT_EQ(page.QueryInterface(IidOf<IUXQStartPageEvents>(), &found), S_OK);
  EXPECT_EQ(found, static_cast<IUXQStartPageEvents*>(&page));
  // The page offers its event interface and IUnknown only; a control that asks for IDispatch is
  // refused.
  EXPECT_EQ(page.QueryInterface(IidOf<IDispatch>(), &found), E_NOINTERFACE);
}

TEST_F(StartPageTest, GetStartedRequestsGoToTheTrainingServer) {
  CUXQStartPageImp page(FakeContainer::Parent(), "Prod");
  page.SetCallback(RecordReason);
  // No class is registered under the server's name yet, so the lookup of its class id fails before
  // the tag matters.
  EXPECT_TRUE(FAILED(page.InvokeGetStartedLink(2)));  // no server
  const CLSID clsid = pl::com::GuidFromLiteral("5D3C1E2A-0000-4000-8000-0000000000A1");
  // From here on the name leads to MakeTraining, which builds a new server for each request.
  pl::com::RegisterClass(clsid, L"VQSTraining.VQSTrainingDoc", MakeTraining);
  EXPECT_EQ(page.InvokeGetStartedLink(2), 5);
  EXPECT_EQ(page.InvokeGetStartedLink(3), 5);
  EXPECT_EQ(page.InvokeGetStartedLink(4), 7);
  // Answered by the callback rather than the server, which is why no third code appears here.
  EXPECT_EQ(page.InvokeGetStartedLink(1), S_OK);
  // An unknown tag still creates the server, calls nothing on it and returns the success of the
  // creation.
  EXPECT_EQ(page.InvokeGetStartedLink(9), S_OK);
  pl::com::UnregisterClass(clsid);
  // Three entries for five requests: tags 1 and 9 never reach an operation of the server.
  EXPECT_EQ(TrainingCalls(), (std::vector<std::string>{"training|Prod|12.1", "support|Prod|12.1",
                                                       "documentation|Prod|Prod||8.0|0.0"}));
  EXPECT_EQ(Reasons(), std::vector<enumPlStartPgCallbackReason>{PL_STARTPG_WHATS_NEW});
}

// Three ways for loading to stop: no window, a control that refuses the sink, and no container at
// all.
TEST_F(StartPageTest, FailuresOfTheWindowAndTheControl) {
  container_.fail_window_ = true;
  CUXQStartPageImp no_window(FakeContainer::Parent(), "P");
  // 1 rather than a failure code, together with one error box.
  EXPECT_EQ(no_window.LoadControl("C"), 1);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, "Can not load AtlAxWin!");
  EXPECT_EQ(boxes_[0].caption, "Error");
  EXPECT_EQ(boxes_[0].icon, pl::ui::BoxIcon::kError);

  container_.fail_window_ = false;
  // The window and control exist by now, so the refusal is returned as it is and no message box is
  // needed.
  control_->register_answer_ = E_FAIL;
  CUXQStartPageImp refused(FakeContainer::Parent(), "P");
  EXPECT_EQ(refused.LoadControl("C"), E_FAIL);
  // Loading ended at the refused sink, before any document was written.
  EXPECT_EQ(control_->feeds_, "");
  refused.Close();
  // Only the refused page had a window; the first page had none to destroy.
  EXPECT_EQ(container_.destroyed_, 1);

  SetStartPageContainer(nullptr);
  CUXQStartPageImp no_container(FakeContainer::Parent(), "P");
  // Without a container the page ends in the same branch as a failed window.
  EXPECT_EQ(no_container.LoadControl("C"), 1);
}

TEST(StartPageXmlTest, EscapesTextForXml) {
  // Covers the five characters that are replaced and a carriage return, which is dropped while the
  // line feed after it stays.
  CplString text = "a<b&c\r\n>'\"";
  CUXQStartPageImp::MapToValidXMLName(text);
  EXPECT_STREQ(text, "a&lt;b&amp;c\n&gt;&apos;&quot;");
  // The first name is in capitals to show that case does not matter; "Other" stands for any
  // unknown product and gets the default page.
  const struct {
    const char* product;
    const char* page;
  } products[] = {{"VELORA OXMEREL COST ESTIMATOR", "2510"}, {"Velora Kestavel", "2508"}, {"Other", "2528"}};
  for (const auto& p : products) {
    CUXQStartPageImp page(nullptr, p.product);
    CplString uri;
    page.GetUri(uri);
    // GetUri gives the address unescaped, with plain "&" and "'"; escaping is left to
    // LoadGetStartedLinks.
    EXPECT_NE(uri.str().find(std::string("id1=") + p.page + "&id2=''&id3=all"), std::string::npos) << p.product;
  }
}

}  // namespace
}  // namespace pl::facade
