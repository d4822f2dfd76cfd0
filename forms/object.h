#pragma once
// Base classes of the window class library: TObject for event senders, TComponent for ownership.

#include <functional>
#include <vector>

class TObject {
 public:
  virtual ~TObject() = default;
};

// An event handler: called with the object that raised the event.
using TNotifyEvent = std::function<void(TObject* Sender)>;

// A component owns the components created with it as owner and destroys them, newest first,
// when it is destroyed itself. A component destroyed earlier leaves its owner's list.
class TComponent : public TObject {
 public:
  explicit TComponent(TComponent* owner);
  ~TComponent() override;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  TComponent* Owner() const { return owner_; }

 protected:
  // Destroys the owned components now, newest first; a subclass whose members the owned
  // components still use calls it from its own destructor.
  void DestroyComponents();

 private:
  TComponent* owner_;
  std::vector<TComponent*> owned_;
};
