// The start-page host: its window and control, and the control's events.
#include "project/startpage/start_page.h"

#include <string>

#include "platform/com/bstr.h"
#include "platform/com/class_registry.h"
#include "platform/com/com_ptr.h"
#include "platform/com/text.h"
#include "platform/settings/registry.h"
#include "platform/settings/settings.h"
#include "platform/ui/message_box.h"

namespace {

// Written out here as constants of the DWORD type, so that they combine with the styles the
// container reports through GetWindowStyles.
constexpr DWORD kWsExClientEdge = 0x200;
constexpr DWORD kWsChild = 0x40000000;
constexpr DWORD kWsVisible = 0x10000000;
constexpr DWORD kHostStyle = kWsChild | kWsVisible | 0x2000;

// The pointer sits inside a function, so it is null from the first use on; the returned reference
// lets SetStartPageContainer assign it.
StartPageContainer*& Container() {
  static StartPageContainer* container = nullptr;
  return container;
}

std::string Narrow(BSTR text) { return pl::com::WideToNarrow(pl::com::BstrView(text)); }

// The result owns the string. As a temporary it lives to the end of the full expression, so Get()
// stays valid for the call it is passed to.
pl::com::UniqueBstr Bstr(const char* text) { return pl::com::UniqueBstr(pl::com::NarrowToWide(text)); }

}  // namespace

// The container is kept, not owned: it must outlive the pages, which look it up again in
// LoadControl, ResizeHost and Close.
void SetStartPageContainer(StartPageContainer* container) { Container() = container; }

CUXQStartPageImp::CUXQStartPageImp(HWND parent, CplString product) : m_parent(parent), m_product(product) {}

CUXQStartPageImp::~CUXQStartPageImp() { Close(); }

// Goes step by step from window to control, interface, event sink and documents. An early return
// leaves what was obtained in the members, where Close finds it. Expects a page that is new or
// closed, as the members are overwritten.
HRESULT CUXQStartPageImp::LoadControl(const char* control_name) {
  StartPageContainer* container = Container();
  int width = 0;
  int height = 0;
  if (container != nullptr) {
    container->AtlAxWinInit();
    container->GetClientSize(m_parent, width, height);
    m_host = container->CreateHostWindow("AtlAxWin", control_name != nullptr ? control_name : "", kWsExClientEdge,
                                         kHostStyle, 0, 0, width, height, m_parent);
  }
  // Reached both without a container and when the window could not be created.
  if (m_host == nullptr) {
    MessageBoxA(nullptr, "Can not load AtlAxWin!", "Error", MB_ICONERROR);
    // As an HRESULT, 1 counts as success, so callers have to compare the answer with S_OK.
    return 1;
  }
  IUnknown* control = nullptr;
  const HRESULT got = container->AtlAxGetControl(m_host, &control);
  if (FAILED(got) || control == nullptr) return FAILED(got) ? got : E_FAIL;
  // Takes over the reference from AtlAxGetControl; the one from QueryInterface below is a second,
  // and Close gives back both.
  m_control = control;
  void* page = nullptr;
  const HRESULT queried = m_control->QueryInterface(IidOf<IUXQStartPage>(), &page);
  if (FAILED(queried) || page == nullptr) return queried;
  m_startPage = static_cast<IUXQStartPage*>(page);
  // Registered before the documents are set: a control that refuses the sink gets none of them.
  const HRESULT registered = m_startPage->RegisterEventSink(this);
  if (FAILED(registered)) return registered;
  m_startPage->SetProductName(Bstr(m_product).Get());
  // Has to come before WriteGetStartedLinkXml, which reads the lists filled here.
  LoadGetStartedLinks();
  WriteRecentProjectXml();
  WriteGetStartedLinkXml();
  WriteRSSFeedSourceXml();
  return registered;
}

// Each handle is set to null once given up, so a second call, or the destructor after an explicit
// call, does nothing more.
HRESULT CUXQStartPageImp::Close() {
  m_linkTexts.clear();
  m_linkTags.clear();
  m_linkActions.clear();
  if (m_startPage != nullptr) {
    // The control's pointer to this object is not counted, so it has to be withdrawn before the
    // object can go away.
    m_startPage->UnregisterEventSink(this);
    m_startPage->Release();
    m_startPage = nullptr;
  }
  if (m_control != nullptr) {
    m_control->Release();
    m_control = nullptr;
  }
  if (m_host != nullptr) {
    if (Container() != nullptr) Container()->DestroyWindow(m_host);
    m_host = nullptr;
  }
  return S_OK;
}

HRESULT CUXQStartPageImp::ResizeHost(int width, int height) {
  StartPageContainer* container = Container();
  if (container == nullptr || m_host == nullptr) return E_FAIL;
  int client_width = 0;
  int client_height = 0;
  container->GetClientSize(m_host, client_width, client_height);
  // -1 keeps the present measure of the client area.
  if (width != -1) client_width = width;
  if (height != -1) client_height = height;
  DWORD style = 0;
  DWORD ex_style = 0;
  bool has_menu = false;
  container->GetWindowStyles(m_host, style, ex_style, has_menu);
  // A menu adds height only for a window that is not a child, since child windows have no menu
  // bar.
  container->AdjustWindowSize(client_width, client_height, style, has_menu && (style & kWsChild) == 0, ex_style);
  container->SetWindowSize(m_host, client_width, client_height);
  return S_OK;
}

HRESULT CUXQStartPageImp::QueryInterface(REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  if (IsEqualIID(iid, IidOf<IUnknown>()) || IsEqualIID(iid, IidOf<IUXQStartPageEvents>())) {
    *object = static_cast<IUXQStartPageEvents*>(this);
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

HRESULT CUXQStartPageImp::OpenUXQProject(long tag) {
  // Tags 1 to 3 become the reasons 0 to 2, so the enum's order must not change; other tags are
  // ignored with S_OK.
  if (tag < 1 || tag > 3) return S_OK;
  if (m_callback != nullptr) m_callback(static_cast<enumPlStartPgCallbackReason>(tag - 1));
  return S_OK;
}

HRESULT CUXQStartPageImp::InvokeGetStartedLink(long tag) {
  CLSID clsid{};
  // The server is created before the tag is looked at, so tag 1 also fails when there is none.
  if (FAILED(CLSIDFromProgID(L"VQSTraining.VQSTrainingDoc", &clsid))) return E_FAIL;
  void* created = nullptr;
  const HRESULT creation = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IidOf<IVQSTrainingDoc>(), &created);
  if (FAILED(creation) || created == nullptr) return FAILED(creation) ? creation : E_FAIL;
  const auto server = pl::com::ComPtr<IVQSTrainingDoc>::Adopt(static_cast<IVQSTrainingDoc*>(created));
  const pl::com::UniqueBstr product = Bstr(m_product);
  const pl::com::UniqueBstr version(L"12.1");
  switch (tag) {
    case 1:
      // "What's New?" needs no server: tag 3 becomes PL_STARTPG_WHATS_NEW for the callback.
      return OpenUXQProject(3);
    case 2:
      return server->ShowTraining(product.Get(), version.Get());
    case 3:
      return server->ShowSupport(product.Get(), version.Get());
    // The braces are needed: without them the jump to default would cross the initialization of
    // these strings.
    case 4: {
      const pl::com::UniqueBstr empty(L"");
      const pl::com::UniqueBstr document_version(L"8.0");
      return server->ShowDocumentation(product.Get(), product.Get(), empty.Get(), document_version.Get(), L"0.0");
    }
    default:
      return creation;
  }
}

// The key then holds this one feed.
HRESULT CUXQStartPageImp::SaveRssFeed(BSTR title, BSTR address) {
  // Values are stored by feed title, so a feed with another title would stay beside the new one
  // unless the key were deleted first.
  const std::string tabs = std::string(pl::settings::kProductKey) + "\\Settings\\StartPage\\Tabs";
  pl::IgnoreFailure(pl::settings::DeleteKey(pl::settings::Root::kCurrentUser, tabs), "a missing key is empty already");
  PlRegSetProductInfo(HKEY_CURRENT_USER, "Settings\\StartPage\\Tabs", Narrow(title).c_str(), Narrow(address).c_str());
  return S_OK;
}
