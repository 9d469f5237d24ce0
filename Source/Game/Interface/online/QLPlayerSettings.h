#pragma once
// The local player's sub-object of the automation object: it acts on the first
// selected player of the kernel's game settings and keeps no data of its own.
#include "online/QuillonLib.h"

class CPlayer;

class QLPlayerSettings : public IDispatchImpl<IPlayerSettings, &IID_IPlayerSettings, &LIBID_QuillonLib, 1, 0>,
                         public CComObjectRootEx<CComSingleThreadModel>,
                         public CComCoClass<QLPlayerSettings, &GUID_NULL> {
 public:
  HRESULT SetGroupOrder(LONG orderNum) override;
  HRESULT SetSwing(LONG type) override;
  HRESULT SetAbility(LONG type) override;
  HRESULT SetPlayerName(BSTR playerName) override;
  HRESULT GetSwing(LONG* pVal) override;
  HRESULT GetAbility(LONG* pVal) override;

 private:
  // The first selected player, when the kernel has game settings, a course
  // manager and such a player; null otherwise.
  static CPlayer* FirstPlayer();
};
