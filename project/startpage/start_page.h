// CUXQStartPageImp: the host of the application's start page, an ActiveX
// control shown in a child window of the host application's window. It fills
// the control with three XML documents (project links, get-started links,
// news feeds) and answers the control's events (IUXQStartPageEvents): project
// requests go to the host's callback, training, support and documentation
// requests to the training-document server ("VQSTraining.VQSTrainingDoc"),
// and a changed news feed to the settings ("Settings\StartPage\Tabs").
//
// The control and its container are not part of this system: the host
// application provides the container (the window services of the platform's
// ActiveX container) with SetStartPageContainer; the control is reached
// through IUXQStartPage. Everything runs on the host's user-interface thread.
#pragma once

#include <string>
#include <vector>

#include "platform/com/unknown.h"
#include "platform/export.h"
#include "platform/lists/cpl_string.h"
#include "platform/ui/window.h"

enum enumPlStartPgCallbackReason {
  PL_STARTPG_NEW_PROJECT = 0,
  PL_STARTPG_OPEN_PROJECT = 1,
  PL_STARTPG_WHATS_NEW = 2,
};

using PlStartPgCallback = void (*)(enumPlStartPgCallbackReason reason);

// The events of the start-page control.
struct IUXQStartPageEvents : IUnknown {
  virtual HRESULT OpenUXQProject(long tag) = 0;
  virtual HRESULT InvokeGetStartedLink(long tag) = 0;
  virtual HRESULT SaveRssFeed(BSTR title, BSTR address) = 0;

 protected:
  ~IUXQStartPageEvents() = default;
};
PL_COM_INTERFACE(IUXQStartPageEvents, IUnknown, "7BF3740B-D13E-4C0D-B7DA-26411483E5CB");

// The start-page control, as far as the host uses it. A control answers its
// operations by their place after those of IDispatch, so every place up to
// the last one the host calls is declared, the fifth too, which the host
// never calls.
struct IUXQStartPage : IDispatch {
  virtual HRESULT SetProductName(BSTR product) = 0;
  virtual HRESULT SetRssFeedsXml(BSTR xml) = 0;
  virtual HRESULT SetProjectLinksXml(BSTR xml) = 0;
  virtual HRESULT SetGetStartedXml(BSTR xml) = 0;
  virtual HRESULT FifthOperation() { return E_NOTIMPL; }
  virtual HRESULT RegisterEventSink(IUXQStartPageEvents* sink) = 0;
  virtual HRESULT UnregisterEventSink(IUXQStartPageEvents* sink) = 0;

 protected:
  ~IUXQStartPage() = default;
};
PL_COM_INTERFACE(IUXQStartPage, IDispatch, "27190616-E056-456F-9899-5B8B63A61888");

// The training-document server, as far as the start page uses it: its
// first, second and seventh operations after those of IDispatch, with the
// places between them declared.
struct IVQSTrainingDoc : IDispatch {
  virtual HRESULT ShowTraining(BSTR product, BSTR version) = 0;
  virtual HRESULT ShowSupport(BSTR product, BSTR version) = 0;
  virtual HRESULT ThirdOperation() { return E_NOTIMPL; }
  virtual HRESULT FourthOperation() { return E_NOTIMPL; }
  virtual HRESULT FifthOperation() { return E_NOTIMPL; }
  virtual HRESULT SixthOperation() { return E_NOTIMPL; }
  virtual HRESULT ShowDocumentation(BSTR product, BSTR title, BSTR topic, BSTR version, const wchar_t* build) = 0;

 protected:
  ~IVQSTrainingDoc() = default;
};
PL_COM_INTERFACE(IVQSTrainingDoc, IDispatch, "88167BBB-9A42-411C-BAC7-DA91FC66F10F");

// The window services of the platform's ActiveX container.
class StartPageContainer {
 public:
  virtual ~StartPageContainer() = default;
  virtual int AtlAxWinInit() = 0;
  // The size of a window's client area; false when there is no such window.
  virtual bool GetClientSize(HWND window, int& width, int& height) = 0;
  // A new child window of `window_class` hosting the control `text`; null on failure.
  virtual HWND CreateHostWindow(const char* window_class, const char* text, DWORD ex_style, DWORD style, int x,
                                int y, int width, int height, HWND parent) = 0;
  // The hosted control, with a reference for the caller.
  virtual HRESULT AtlAxGetControl(HWND window, IUnknown** control) = 0;
  virtual bool GetWindowStyles(HWND window, DWORD& style, DWORD& ex_style, bool& has_menu) = 0;
  // The outer size of a window whose client area has the given size.
  virtual void AdjustWindowSize(int& width, int& height, DWORD style, bool menu, DWORD ex_style) = 0;
  // Resizes without moving, activating or changing the Z order, and redraws.
  virtual void SetWindowSize(HWND window, int width, int height) = 0;
  virtual void DestroyWindow(HWND window) = 0;
};

// The container of this process, kept by the host (null: none; the start
// page then cannot be loaded).
PL_EXPORT void SetStartPageContainer(StartPageContainer* container);

class PL_EXPORT CUXQStartPageImp : public IUXQStartPageEvents {
 public:
  CUXQStartPageImp(HWND parent, CplString product);
  // Closes the page first.
  virtual ~CUXQStartPageImp();
  // A host of the page owns a window and the control's references: it is
  // not copied.
  CUXQStartPageImp(const CUXQStartPageImp&) = delete;
  CUXQStartPageImp& operator=(const CUXQStartPageImp&) = delete;

  // Creates the host window and the control and fills it; 1 when the window
  // cannot be created, else the control's answer.
  HRESULT LoadControl(const char* control_name);
  HRESULT Close();
  HRESULT ResizeHost(int width, int height);
  void SetCallback(PlStartPgCallback callback) { m_callback = callback; }
  // The support address of the product.
  void GetUri(CplString& uri) const;
  // Escapes the text for XML content in place.
  static void MapToValidXMLName(CplString& text);
  // The feed update frequency in milliseconds.
  double GetRSSFeedRate() const;

  void LoadGetStartedLinks();
  HRESULT WriteRecentProjectXml();
  HRESULT WriteGetStartedLinkXml();
  HRESULT WriteRSSFeedSourceXml();

  // IUnknown: the host application owns the object; nothing is counted.
  HRESULT QueryInterface(REFIID iid, void** object) override;
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  // IUXQStartPageEvents.
  HRESULT OpenUXQProject(long tag) override;
  HRESULT InvokeGetStartedLink(long tag) override;
  HRESULT SaveRssFeed(BSTR title, BSTR address) override;

 private:
  IUXQStartPage* m_startPage = nullptr;
  HWND m_parent = nullptr;
  HWND m_host = nullptr;
  CplString m_product;
  IUnknown* m_control = nullptr;
  std::vector<CplString> m_linkTexts;
  std::vector<CplString> m_linkTags;
  std::vector<CplString> m_linkActions;
  PlStartPgCallback m_callback = nullptr;
};
