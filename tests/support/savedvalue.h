// A global switch set for one scope: the old value comes back when the scope ends, even when a
// failed assertion leaves the test early, so no test sees another's setting.
#pragma once

template <class T>
class SavedValue {
public:
  explicit SavedValue(T& slot) : slot_(slot), old_(slot) {}
  SavedValue(T& slot, T value) : SavedValue(slot) { slot_ = value; }
  ~SavedValue() { slot_ = old_; }
  SavedValue(const SavedValue&) = delete;
  SavedValue& operator=(const SavedValue&) = delete;

private:
  T& slot_;
  T old_;
};
