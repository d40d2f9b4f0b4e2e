// The three documents of the start page and the values they are made from.
// Each document is one text without white space between elements; texts
// that come from outside (addresses, feed titles from the settings) are
// escaped.
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/com/bstr.h"
#include "platform/com/text.h"
#include "platform/lists/text_compare.h"
#include "platform/settings/registry.h"
#include "platform/settings/settings.h"
#include "project/startpage/start_page.h"

namespace {

constexpr const char* kXmlDeclaration = "<?xml version=\"1.0\"?>";
constexpr const char* kSupportHost = "http://support.velorax.com";
constexpr const char* kNewsHost = "http://www.velorax.com";
// One hour in milliseconds, used whenever the settings give no usable interval.
constexpr double kDefaultFeedRate = 3600000;

// The content goes in as it is, so that elements can be nested; text from outside has to be
// escaped before it gets here.
std::string Element(const char* name, const std::string& content) {
  return std::string("<") + name + ">" + content + "</" + name + ">";
}

std::string LinkItem(const std::string& text, const std::string& tag, const std::string& action) {
  return Element("LinkItem", Element("Text", text) + Element("Tag", tag) + Element("ClickAction", action));
}

// "%f" writes six decimals, so 3600000 becomes "3600000.000000". The title and address must
// already be escaped.
std::string FeedItem(const std::string& title, const std::string& address, double rate) {
  char frequency[64];
  std::snprintf(frequency, sizeof frequency, "%f", rate);
  return Element("RSSFeed", Element("Title", title) + Element("FeedUri", address) +
                                Element("FeedUpdateFrequency", frequency));
}

// Works on a copy, because MapToValidXMLName changes its argument.
std::string Escaped(const std::string& text) {
  CplString escaped(text.c_str());
  CUXQStartPageImp::MapToValidXMLName(escaped);
  return escaped.str();
}

pl::com::UniqueBstr Bstr(const std::string& text) { return pl::com::UniqueBstr(pl::com::NarrowToWide(text)); }

}  // namespace

// The address comes back unescaped, with plain "&" and "'", so a caller that puts it into XML has
// to escape it first.
void CUXQStartPageImp::GetUri(CplString& uri) const {
  int page = 2528;
  // The 1 asks for a comparison without regard to case. A product with neither name keeps page
  // 2528.
  if (m_product.Compare("Velora Oxmerel cost estimator", 1) == 0) {
    page = 2510;
  } else if (m_product.Compare("Velora Kestavel", 1) == 0) {
    page = 2508;
  }
  uri = (std::string(kSupportHost) + "/AllFrameFile.asp?/supportpublicasp/ProductPublic.asp?id1=" +
         std::to_string(page) + "&id2=''&id3=all")
            .c_str();
}

// Builds a new string in one pass, so the "&" of an inserted "&lt;" is not escaped again. A second
// call would do just that and give "&amp;lt;".
void CUXQStartPageImp::MapToValidXMLName(CplString& text) {
  std::string escaped;
  for (const char c : text.str()) {
    switch (c) {
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '&':
        escaped += "&amp;";
        break;
      case '\'':
        escaped += "&apos;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      // Dropped, so a line end "\r\n" becomes "\n".
      case '\r':
        break;
      default:
        escaped += c;
    }
  }
  text = escaped.c_str();
}

namespace {

// The feed interval a setting gives: a positive count of milliseconds, blanks
// around it allowed; none for anything else ("abc", "0", "-5"), which would
// poll the feed without pause.
std::optional<long> FeedIntervalOf(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  // Empty or blank text has no first character to start from.
  if (first == std::string_view::npos) return std::nullopt;
  // For " 1500 " the first non-blank is at 1 and the last at 4, so 4 + 1 - 1 = 4 characters
  // remain.
  text = text.substr(first, text.find_last_not_of(" \t") + 1 - first);
  long milliseconds = 0;
  const auto read = std::from_chars(text.data(), text.data() + text.size(), milliseconds);
  // The reading must have used the whole text: "12abc" gives 12 but stops before the "a". A number
  // too large for a long sets the error code instead.
  if (read.ec != std::errc() || read.ptr != text.data() + text.size() || milliseconds <= 0) return std::nullopt;
  return milliseconds;
}

}  // namespace

double CUXQStartPageImp::GetRSSFeedRate() const {
  double rate = kDefaultFeedRate;
  DWORD download = 0;
  // The interval is looked at only when the switch exists and is not 0.
  if (PlRegGetUserInfoDW("Settings\\StartPage", "DownloadContents", &download) != 0 && download != 0) {
    char interval[256] = {};
    if (PlRegGetUserInfo("Settings\\StartPage", "DownloadContentsInterval", interval, sizeof interval) != 0) {
      if (const std::optional<long> milliseconds = FeedIntervalOf(interval)) rate = static_cast<double>(*milliseconds);
    }
  }
  return rate;
}

// The support address stands, escaped once, behind both addresses of the
// list: escaping it twice would make the control open a wrong address.
void CUXQStartPageImp::LoadGetStartedLinks() {
  CplString uri;
  GetUri(uri);
  MapToValidXMLName(uri);
  // For OpenHyperLink the tag holds the address itself; for CallBack it holds the number that
  // InvokeGetStartedLink switches on, so the two must change together.
  const struct {
    const char* text;
    CplString tag;
    const char* action;
  } links[] = {
      {"Tutorials", uri, "OpenHyperLink"},    {"What's New?", "1", "CallBack"},
      {"Training", "2", "CallBack"},          {"Support", "3", "CallBack"},
      {"Documentations", "4", "CallBack"},    {"Patches and Updates", uri, "OpenHyperLink"},
  };
  for (const auto& link : links) {
    // The three lists grow together, and one index names one link in all of them. They are added
    // to, not replaced; Close empties them.
    m_linkTexts.emplace_back(link.text);
    m_linkTags.push_back(link.tag);
    m_linkActions.emplace_back(link.action);
  }
}

HRESULT CUXQStartPageImp::WriteRecentProjectXml() {
  // There is a control only between a successful LoadControl and Close; the other two writers
  // check the same.
  if (m_startPage == nullptr) return E_FAIL;
  const std::string xml = kXmlDeclaration + Element("File", Element("Links", LinkItem("New Project", "1", "CallBack") +
                                                                                 LinkItem("Open Project", "2", "CallBack")));
  return m_startPage->SetProjectLinksXml(Bstr(xml).Get());
}

HRESULT CUXQStartPageImp::WriteGetStartedLinkXml() {
  if (m_startPage == nullptr) return E_FAIL;
  std::string links;
  for (std::size_t i = 0; i < m_linkTexts.size(); ++i) {
    // Nothing is escaped here: the addresses were escaped on loading, and the fixed texts hold no
    // "<" or "&".
    links += LinkItem(m_linkTexts[i].str(), m_linkTags[i].str(), m_linkActions[i].str());
  }
  const std::string xml =
      kXmlDeclaration + Element("GetStarted", Element("Title", "Get Started") + Element("Links", links));
  return m_startPage->SetGetStartedXml(Bstr(xml).Get());
}

HRESULT CUXQStartPageImp::WriteRSSFeedSourceXml() {
  if (m_startPage == nullptr) return E_FAIL;
  const double rate = GetRSSFeedRate();
  // The product news comes first and from a fixed address, whatever the settings say.
  std::string feeds = FeedItem("Product News", std::string(kNewsHost) + "/rss/quorvane.xml", rate);
  const auto values = pl::settings::ListValues(pl::settings::Root::kCurrentUser,
                                               std::string(pl::settings::kProductKey) + "\\Settings\\StartPage\\Tabs");
  // A missing, unreadable or empty key brings in the general news. A key that holds nothing but
  // "Product News" does not, and leaves one feed.
  if (values.ok() && !values->empty()) {
    for (const pl::settings::Value& value : *values) {
      // That feed is in the list already, so an entry of the same name, in any case, would show it
      // twice.
      if (pl::lists::CompareNoCase(value.name, "Product News") == 0) continue;
      // The value's name is the feed's title and its text the address; a numeric value is written
      // in digits.
      const std::string address = value.type == pl::settings::ValueType::kText ? value.text : std::to_string(value.number);
      feeds += FeedItem(Escaped(value.name), Escaped(address), rate);
    }
  } else {
    feeds += FeedItem("My News", std::string(kNewsHost) + "/rss/news.xml", rate);
  }
  // The temporary string lives until the call returns, and the control's answer is passed on.
  return m_startPage->SetRssFeedsXml(Bstr(kXmlDeclaration + Element("RSSFeeds", feeds)).Get());
}
