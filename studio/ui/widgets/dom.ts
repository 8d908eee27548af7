// Small typed helpers for building the page from code: the views are plain DOM.

type Attrs = Record<string, string | number | boolean | null | undefined>;
type Child = Node | string | null | undefined | false;

/** Makes an element; attributes with null/undefined/false are left out, true gives an empty attribute. */
export function el<K extends keyof HTMLElementTagNameMap>(
  tag: K,
  attrs: Attrs = {},
  ...children: Child[]
): HTMLElementTagNameMap[K] {
  const node = document.createElement(tag);
  for (const [name, value] of Object.entries(attrs)) {
    if (value === null || value === undefined || value === false) continue;
    if (name === 'text') node.textContent = String(value);
    else if (name === 'class') node.className = String(value);
    else node.setAttribute(name, value === true ? '' : String(value));
  }
  for (const child of children) if (child) node.append(child);
  return node;
}

/** The element with this id; a missing one is a build fault of the view, so it throws. */
export function byId<T extends HTMLElement = HTMLElement>(id: string): T {
  const node = document.getElementById(id);
  if (!node) throw new Error(`missing element #${id}`);
  return node as T;
}

export function option(value: string, caption: string): HTMLOptionElement {
  const node = document.createElement('option');
  node.value = value;
  node.textContent = caption;
  return node;
}

export function optgroup(caption: string, options: HTMLOptionElement[]): HTMLOptGroupElement {
  const node = document.createElement('optgroup');
  node.label = caption;
  node.append(...options);
  return node;
}

export { reducedMotion } from '../../state/edition';
