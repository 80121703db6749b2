<g stroke="{{OUTLINE}}" stroke-width="1" stroke-linejoin="round">
<rect x="18" y="70" width="6" height="30" fill="#8a5a34"/><circle cx="21" cy="62" r="16" fill="#3f9a3a"/><circle cx="14" cy="58" r="8" fill="#5fb84a" stroke="none"/>
<rect x="284" y="60" width="6" height="40" fill="#8a5a34"/><circle cx="287" cy="52" r="18" fill="#3f9a3a"/><circle cx="280" cy="48" r="9" fill="#5fb84a" stroke="none"/>
<g fill="#7ed06a"><path d="M 96 100 l 2 {{S*2-14}} l 2 {{S*-2+14}} M 102 100 l 2 {{C*2-18}} l 2 {{C*-2+18}}"/></g>
</g>
