#pragma once
// The automation object on a booted kernel under the recording root, with its
// type library registered; at the end no automation object may be left alive.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../controls/ControlFixture.h"
#include "Com/ComChannel.h"
#include "Support/DispatchArgs.h"
#include "model/Commands/SystemCommand.h"
#include "model/settings/GameSettings.h"
#include "online/QLGameInterface.h"

namespace AutomationTests {

// A call by member name with arguments given first one first.
class Call {
 public:
  Call& Int(LONG n) {
    mArgs.Int(n);
    return *this;
  }
  Call& Text(const std::string& text) {
    mArgs.Text(text);
    return *this;
  }
  HRESULT On(IDispatch* object, const char* member, WORD flags = DISPATCH_METHOD | DISPATCH_PROPERTYGET) {
    VariantClear(&result);
    return Platform::InvokeByName(object, member, flags, mArgs.Params(flags == DISPATCH_PROPERTYPUT), &result);
  }
  std::string ResultText() const { return result.vt == VT_BSTR ? Platform::AnsiFromBstr(result.bstrVal) : "<none>"; }
  ~Call() { VariantClear(&result); }

  VARIANT result{};

 private:
  Support::DispatchArgs mArgs;
};

class AutomationTest : public ControlTests::ControlTest {
 protected:
  AutomationTest() : locksBefore(AtlModule().GetLockCount()) {
    RegisterQuillonLib();
    CComObject<QLGameInterface>::CreateInstance(&game);
    game->AddRef();
    settings = CSystemCommand().GetGameSettings();
    game->get_GameSettings(&gameSettings);
    game->get_PlayerSettings(&playerSettings);
  }
  ~AutomationTest() override {
    playerSettings->Release();
    gameSettings->Release();
    game->Release();
    EXPECT_EQ(AtlModule().GetLockCount(), locksBefore);
  }

  LONG locksBefore;
  CComObject<QLGameInterface>* game = nullptr;
  IDispatch* gameSettings = nullptr;
  IDispatch* playerSettings = nullptr;
  CGameSettings* settings = nullptr;
};

}  // namespace AutomationTests
