// IUnknown and IDispatch, interface identifiers, and ComObject: the reference
// counting and QueryInterface that every component of ours shares.
#pragma once

#include <atomic>
#include <tuple>
#include <type_traits>

#include "platform/com/guid.h"

// Pointers are all this header needs, so a declaration is enough; variant.h includes this header
// before it defines VARIANT.
struct VARIANT;
struct ITypeInfo;

struct DISPPARAMS {
  VARIANT* rgvarg;
  DISPID* rgdispidNamedArgs;
  unsigned int cArgs;
  unsigned int cNamedArgs;
};

struct EXCEPINFO {
  std::uint16_t wCode;
  std::uint16_t wReserved;
  BSTR bstrSource;
  BSTR bstrDescription;
  BSTR bstrHelpFile;
  DWORD dwHelpContext;
  void* pvReserved;
  void* pfnDeferredFillIn;
  HRESULT scode;
};

// The order of the virtual functions sets their vtable slots, so callers and implementers must be
// built against the same order.
struct IUnknown {
  virtual HRESULT QueryInterface(REFIID iid, void** object) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;

 protected:
  // Protected and not virtual, so outside code cannot delete an object through an interface
  // pointer and has to call Release instead.
  ~IUnknown() = default;
};

// Automation is not used between our components; implementations answer
// E_NOTIMPL through DispatchWithoutTypeInfo below.
struct IDispatch : IUnknown {
  virtual HRESULT GetTypeInfoCount(unsigned int* count) = 0;
  virtual HRESULT GetTypeInfo(unsigned int index, LCID locale, ITypeInfo** info) = 0;
  virtual HRESULT GetIDsOfNames(REFIID iid, LPOLESTR* names, unsigned int count, LCID locale,
                                DISPID* ids) = 0;
  virtual HRESULT Invoke(DISPID member, REFIID iid, LCID locale, std::uint16_t flags,
                         DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                         unsigned int* argument_error) = 0;

 protected:
  ~IDispatch() = default;
};

namespace pl::com {

// Names the identifier and the base interface of an interface type.
template <typename Interface>
struct InterfaceTraits;

// Use it at global scope, because it specializes a template of pl::com by its qualified name. The
// base matters as much as the identifier: FindInChain follows it to answer for inherited
// interfaces. The local static parses the text on first use and keeps one instance, so the
// returned reference stays valid.
#define PL_COM_INTERFACE(Interface, BaseInterface, iid_text)              \
  template <>                                                             \
  struct pl::com::InterfaceTraits<Interface> {                            \
    using Base = BaseInterface;                                           \
    static const IID& Id() {                                              \
      static const IID id = ::pl::com::GuidFromLiteral(iid_text);         \
      return id;                                                          \
    }                                                                     \
  }

}  // namespace pl::com

// The void base marks the root of the interface chain.
PL_COM_INTERFACE(IUnknown, void, "00000000-0000-0000-C000-000000000046");
PL_COM_INTERFACE(IDispatch, IUnknown, "00020400-0000-0000-C000-000000000046");

template <typename Interface>
const IID& IidOf() {
  return pl::com::InterfaceTraits<Interface>::Id();
}

namespace pl::com {

// Implements IUnknown for a class that implements `Interfaces`. Objects are
// created with `new`, start with one reference and delete themselves when the
// last reference goes.
template <typename... Interfaces>
class ComObject : public Interfaces... {
 public:
  ComObject() = default;
  // A copied object would need a reference count of its own, and callers hold pointers to one
  // particular object.
  ComObject(const ComObject&) = delete;
  ComObject& operator=(const ComObject&) = delete;

  // Tries the listed interfaces in order and stops at the first match, because the fold uses ||.
  // When nothing matches, `*object` stays null and the count is unchanged.
  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    // IUnknown is answered apart from the search so that it yields the same pointer on every call,
    // which COM clients rely on to compare object identity.
    if (IsEqualIID(iid, IidOf<IUnknown>())) {
      *object = FirstInterface();
    } else {
      (FindInterface<Interfaces>(iid, object) || ...);
    }
    if (*object == nullptr) return E_NOINTERFACE;
    // The returned pointer carries its own reference, which the caller must release.
    AddRef();
    return S_OK;
  }

  ULONG AddRef() override { return ++references_; }

  ULONG Release() override {
    // The atomic decrement lets only one caller see zero. The result is kept in a local because
    // the object's members are gone after `delete this`.
    const ULONG remaining = --references_;
    if (remaining == 0) delete this;
    return remaining;
  }

 protected:
  virtual ~ComObject() = default;

 private:
  using First = std::tuple_element_t<0, std::tuple<Interfaces...>>;

  // Going through First picks one base; with two or more interfaces a direct conversion to
  // IUnknown would be ambiguous.
  IUnknown* FirstInterface() { return static_cast<First*>(this); }

  // A mixin such as DispatchWithoutTypeInfo<I> stands for the interface I.
  template <typename Part>
  struct Exposed {
    using type = Part;
  };
  // Chosen when Part has a ComInterface member. The mixin has no InterfaceTraits of its own, so
  // the search must use the interface it wraps.
  template <typename Part>
    requires requires { typename Part::ComInterface; }
  struct Exposed<Part> {
    using type = typename Part::ComInterface;
  };

  template <typename Part>
  bool FindInterface(REFIID iid, void** object) {
    using Interface = typename Exposed<Part>::type;
    return FindInChain<Part, Interface>(iid, object);
  }

  // Walks from Candidate through its bases at compile time. For a part that wraps IDispatch, it
  // compares the IDispatch identifier, then reaches IUnknown and gives false, since QueryInterface
  // has already dealt with that one.
  template <typename Implemented, typename Candidate>
  bool FindInChain(REFIID iid, void** object) {
    if constexpr (std::is_void_v<Candidate> || std::is_same_v<Candidate, IUnknown>) {
      return false;
    } else {
      // The cast goes through Implemented because a base shared by two parts is ambiguous from
      // `this`. It must end at Candidate, as the caller reads the void pointer back as that type.
      if (IsEqualIID(iid, IidOf<Candidate>())) {
        *object = static_cast<Candidate*>(static_cast<Implemented*>(this));
        return true;
      }
      return FindInChain<Implemented, typename InterfaceTraits<Candidate>::Base>(iid, object);
    }
  }

  std::atomic<ULONG> references_{1};
};

// The IDispatch members of a dual interface whose automation side is unused.
template <typename Interface>
class DispatchWithoutTypeInfo : public Interface {
 public:
  using ComInterface = Interface;

  // The output is zeroed although the call fails, so a caller that ignores the result sees no type
  // information.
  HRESULT GetTypeInfoCount(unsigned int* count) override {
    if (count != nullptr) *count = 0;
    return E_NOTIMPL;
  }
  HRESULT GetTypeInfo(unsigned int, LCID, ITypeInfo** info) override {
    if (info != nullptr) *info = nullptr;
    return E_NOTIMPL;
  }
  // Unlike the two calls above, this one and Invoke leave their output parameters untouched.
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, unsigned int, LCID, DISPID*) override {
    return E_NOTIMPL;
  }
  HRESULT Invoke(DISPID, REFIID, LCID, std::uint16_t, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                 unsigned int*) override {
    return E_NOTIMPL;
  }
};

}  // namespace pl::com
