/*
 * Turns the store's current trouble into two draw items, a red band and a line of white text over
 * it. The trouble and the language are read on each call and nothing is kept between calls, so a
 * change in either shows the next time a list is built.
 */
#include "app/StoreNotice.h"

#include <memory>

namespace velmo {

// Any language but Chinese gets the English text. The result points to a string literal, so the
// caller never frees it.
const char* StoreNoticeText(StoreTrouble trouble, Language language) {
  const bool zh = language == Language::Chinese;
  switch (trouble) {
    case StoreTrouble::None: return "";
    case StoreTrouble::DiskFull:
      return zh ? "无法保存进度：磁盘已满。请释放一些空间，保存会自动恢复。"
                : "Your progress can't be saved: the disk is full. Free some space and saving resumes by itself.";
    case StoreTrouble::NotWritable:
      return zh ? "无法保存进度：数据文件夹无法写入。可以写入后会自动恢复保存。"
                : "Your progress can't be saved: the data folder can't be written. Saving resumes once it can.";
    case StoreTrouble::Locked:
      return zh ? "无法保存进度：另一个程序正在使用存档文件。它释放后会自动恢复保存。"
                : "Your progress can't be saved: another program is holding the save file. Saving resumes once it lets "
                  "go.";
    case StoreTrouble::DiskError:
      return zh ? "无法保存进度：磁盘报告错误。游戏会继续尝试保存。"
                : "Your progress can't be saved: the disk reports errors. The game keeps trying.";
  }
  // Reached only by a value outside the cases above.
  return "";
}

void AddStoreNotice(DrawList& list) {
  const StoreTrouble trouble = Store::Get().Trouble();
  // The list stays untouched here, so no empty band is drawn.
  if (trouble == StoreTrouble::None) return;
  // Top centre, between the corner buttons and counters of the hub and the games.
  constexpr float kX = 440, kY = 8, kWidth = 1040, kHeight = 104, kMargin = 24;
  // The band goes into the list before the text, which is meant to lie on top.
  DrawItem band;
  band.color = {0.55f, 0.08f, 0.06f, 0.92f};
  AxisQuad(band, kX, kY, kWidth, kHeight);
  list.items.push_back(std::move(band));

  auto block = std::make_shared<TextBlock>();
  block->runs.push_back(TextSpan{StoreNoticeText(trouble, LanguageManager::mLanguage), {1, 1, 1, 1}, 30, true});
  // Must match the quad below: 1040 - 2 * 24 = 992 wide, starting at 440 + 24 = 464.
  block->boxW = kWidth - 2 * kMargin;
  block->boxH = kHeight;
  block->h = HAlign::Center;
  block->v = VAlign::Middle;
  DrawItem text;
  text.kind = DrawItem::Kind::Text;
  text.text = std::move(block);
  AxisQuad(text, kX + kMargin, kY, kWidth - 2 * kMargin, kHeight);
  list.items.push_back(std::move(text));
}

}  // namespace velmo
