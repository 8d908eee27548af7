// Saving bytes through a page of its own: shared by the host page's bridge and by a studio
// document opened on its own.

/** Object addresses live long enough for a slow Save As chooser to read them. */
export const objectAddressMs = 30000;

/** Saves bytes under a suggested name through a temporary object address and a download link. */
export function linkDownload(owner: Document, bytes: Uint8Array, name: string, type: string): void {
  const address = URL.createObjectURL(new Blob([bytes as Uint8Array<ArrayBuffer>], { type }));
  const link = owner.createElement('a');
  link.href = address;
  link.download = name;
  link.hidden = true;
  owner.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(address), objectAddressMs);
}
