#pragma once
// The pop-up that makes a LarchProof course: an owned course and a typed name.
#include "designer/BuyLarchProofShell.h"

class CEditTextShell;

class CreateLPCourseShell : public BuyLarchProofShell {
 public:
  static constexpr int kNameCommand = 4029;
  static constexpr DWORD kNotOwnedText = 32223;
  static constexpr DWORD kNoNameText = 32224;
  static constexpr DWORD kNotMadeText = 32597;
  static constexpr int kMaxName = 32;

  explicit CreateLPCourseShell(CShell* parent);
  ~CreateLPCourseShell() override;

  void Start() override;
  // Makes the course; the pop-up stays open (false) when it was not made.
  bool OnNext() override;

  const GUID& GetSelectedCourseGuid() const { return selectedCourseGuid; }
  CEditTextShell* GetNameEdit() const { return nameEdit; }

 protected:
  AnimatedText* nameLabelText;

 private:
  GUID selectedCourseGuid;
  CEditTextShell* nameEdit;
  Animate* nameFieldPicture;
};
