/*
 * Draws the room chat and passes input to it. RoomChat holds the open state and the lines, and
 * Update copies both to the widgets every frame, so a chat closed elsewhere also hides the input
 * line. Open and Send act on RoomChat first and then adjust the widgets and the focus.
 */
#include "hud/chat_canvas.h"

#include "hud/hud_widgets.h"
#include "match/scene_instance.h"
#include "platform/input/virtual_input.h"
#include "platform/ui/ui_system.h"
#include "voting/room_chat.h"

namespace brimhold {
namespace {

constexpr float LineSize = 24;
constexpr int MaxTyped = 120;  // characters of one line

}  // namespace

ChatCanvas* ChatCanvas::Instance() { return SceneInstance<ChatCanvas>::Get(); }

void ChatCanvas::Awake() {
  SceneInstance<ChatCanvas>::Set(this);
  Build();
}

void ChatCanvas::OnDestroy() { canvas_.Release(); }

void ChatCanvas::Build() {
  UiCanvas& canvas = canvas_.Create("ChatCanvas", SortOrder);
  chatText = &Label(canvas.root(), "ChatText", RectLayout::Pinned({0, 0}, {640, 168}, {40, 146}), LineSize);
  chatText->settings.vertical = VerticalOverflow::Truncate;
  inputField = &canvas.root().Add<UiInputField>("ChatInput", "Say something");
  inputField->layout = RectLayout::Pinned({0, 0}, {500, 56}, {40, 318});
  inputField->fontSize = LineSize;
  inputField->maxLength = MaxTyped;
  // Return and the button share Send, which takes the text from the field, so the submitted string
  // is ignored.
  inputField->onSubmit = [this](const std::string&) { Send(); };
  sendButton = &ScreenButton(canvas.root(), "ChatSend", RectLayout::Pinned({0, 0}, {130, 56}, {550, 318}), "Send");
  sendButton->onClick = [this] { Send(); };
  ShowOpen(false);
}

void ChatCanvas::ShowOpen(bool open) {
  inputField->active = open;
  sendButton->active = open;
}

void ChatCanvas::Open() {
  RoomChat* chat = RoomChat::Instance();
  if (!chat) return;
  chat->ShowChat();
  inputField->SetText({});
  ShowOpen(true);
  // Focus is needed at once: Update closes an open chat when nothing is focused.
  UiSystem::Current().focus().Select(inputField);
}

void ChatCanvas::Send() {
  RoomChat* chat = RoomChat::Instance();
  // Ignores a submit that arrives after the chat has closed.
  if (!chat || !chat->open) return;
  chat->input = inputField->text();
  chat->SendMessage();
  if (chat->open) return;  // nothing to send (only spaces): the line stays open
  inputField->SetText({});
  ShowOpen(false);
  UiSystem::Current().focus().Select(nullptr);
}

void ChatCanvas::Update() {
  RoomChat* chat = RoomChat::Instance();
  // Without a room chat the whole canvas is hidden, not just the input line.
  canvas_.root().active = chat != nullptr;
  if (!chat) return;
  chatText->SetText(chat->ChatText(ShownLines));
  if (VirtualInput::Current().GetButtonDown(chatInput)) {
    if (chat->open)
      chat->HideChat();
    else
      Open();
  }
  // Escape or a press outside the line leaves nothing focused: the chat closes.
  if (chat->open && !UiSystem::Current().focus().focused()) chat->HideChat();
  ShowOpen(chat->open);
}

}  // namespace brimhold
